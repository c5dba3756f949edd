// The one door through which views, dialogs and commands read and write the
// debugged chip, whatever the back end: ROM code words, I/O registers, the
// four extra register words and RAM, with change marks against the
// snapshot taken when a run or step begins. GUI, session and run threads;
// the busy and targetRunning flags are the only guard, as before.
#pragma once

#include "hosts/lu_emulator_modules.h"
#include "ice/ice_operations.h"
#include "target_access/target_program.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace debugger {

enum TargetSpace : uint32_t { kSpaceRam = 0, kSpaceRom = 1, kSpaceIo = 3, kSpaceExtra = 4 };

constexpr uint32_t MakeTargetAddress(uint32_t space, uint32_t index)
{
    return (space << 29) | index;
}

inline constexpr uint32_t kRomAddressLimit = 0x40000;
inline constexpr int kHostIoWords = 64;
inline constexpr uint32_t kPcIoIndex = 55;

// Attribute word: change mark in bits 0-15 (1 same, 2 changed), display width in bits 16-23.
constexpr uint32_t TargetAttribute(uint32_t mark, uint32_t width)
{
    return mark | (width << 16);
}

struct TargetSnapshot {
    std::array<uint32_t, kRamImageWords> ram{};
    std::array<uint32_t, kHostIoWords> io{};
    std::array<uint32_t, kIceExtraWords> extra{};
    int32_t pc = 0;
};

class TargetAccess {
public:
    // Everything given outlives the object.
    TargetAccess(DebugRunState& run, SimExecState& sim, IceOperations& ice, TargetProgram& program)
        : run_(run), sim_(sim), ice_(ice), program_(program)
    {
    }

    // `name`, when given, receives the item's display name; `attribute` the
    // attribute word (ROM, I/O and extra spaces). Other spaces give 0.
    uint32_t ReadTargetValue(uint32_t address, std::string* name, uint32_t* attribute);
    // The value as it now reads; 0 for a space that cannot be written.
    uint32_t WriteTargetValue(uint32_t address, uint32_t value);
    // In Lu emulator mode RAM lives in the emulator: writes go to it as well
    // as to the host image, and the RAM window reads it from there.
    void UseLuEmulator(LuEmulatorModules& lu) { lu_ = &lu; }
    // False outside Lu emulator mode or when the emulator refused.
    bool ReadLuEmulatorRam(uint32_t cell, uint32_t* value);
    void WriteLuEmulatorRam(uint32_t cell, uint32_t value);
    // From the host copies, RAM from the emulator in Lu emulator mode (a
    // simulated or Lu run begins, a Lu emulator session stands).
    void SnapshotTargetValues();
    // An ICE run or instruction step begins: the crosswise pair is read
    // again, and the snapshot comes from the ICE's RAM shadow, rows and PC,
    // so that only what the run changes shows changed.
    void IceRunStarts();
    uint32_t ReadIoRegisterByName(std::string_view name) const;
    // Reads the word at *address and advances it; 1.
    int FetchCodeWord(uint32_t* address, uint16_t* word);
    void GetCodeAddressRange(uint32_t* first, uint32_t* end);
    const TargetSnapshot& Snapshot() const { return snapshot_; }

    // Hook dispatchers: the ICE has no trace, stack level or step out.
    int TraceBegin() const { return 1; }
    int TraceNext(int* more) const
    {
        *more = 0;
        return 0;
    }
    int GetStackLevel() const { return 0; }
    int CanStepOut() const { return 0; }

private:
    bool IceMode() const { return run_.usbIceConnected != 0; }
    bool LuEmulatorMode() const { return lu_ && run_.luEmulatorMode != 0; }
    // The I/O register's row in the ICE table; null before it is built.
    const IceRegister* IoRow(uint32_t index) const;
    uint32_t IoValue(uint32_t index) const;
    uint32_t WriteIo(uint32_t index, uint32_t value);
    uint32_t RowValue(size_t row) const;

    DebugRunState& run_;
    SimExecState& sim_;
    IceOperations& ice_;
    TargetProgram& program_;
    LuEmulatorModules* lu_ = nullptr;
    std::array<uint32_t, kHostIoWords> hostIo_{};
    // Nothing writes the read filters: the host's I/O words read as 0.
    std::array<uint32_t, kHostIoWords> ioReadFilter_{};
    TargetSnapshot snapshot_;
    // I/O registers 26 and 27 as last written in ICE mode.
    std::atomic<uint32_t> pairA_{0}, pairB_{0};
    std::atomic<bool> pairValid_{false};
};

} // namespace debugger
