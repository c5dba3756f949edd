// The memory windows' table and accessors: target RAM (the ICE's RAM
// shadow or the host RAM image) and the ROM code words, whose edits while
// debugging patch the host's code image and are remembered with their
// unpatched words, so that leaving the session puts the program back.
// GUI thread; the busy flag keeps edits out while a run operation is active.
#pragma once

#include "target_access/target_access.h"

#include "assembler/symbol_services.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace debugger {

enum MemoryWindowOperation : int32_t {
    kWindowRead = 5,
    kWindowWrite = 6,
    kWindowOne = 7,
    kWindowExtent = 8,
    kWindowWatchNode = 9,
    kWindowCommand = 10,
    kWindowRawRead = 11,
};

enum class MemoryWindowKind { kRam, kRom };

struct MemoryWindow {
    const char* title;
    MemoryWindowKind kind;
};

// The frame's walk stops at the first window without a title.
inline constexpr MemoryWindow kMemoryWindows[] = {
    {"Memory 1", MemoryWindowKind::kRam},     {"Memory 2", MemoryWindowKind::kRam},
    {"ROM Code", MemoryWindowKind::kRom},     {nullptr, MemoryWindowKind::kRam},
    {"Memory 4-Bit", MemoryWindowKind::kRam}, {"Memory 8-Bit", MemoryWindowKind::kRam},
    {nullptr, MemoryWindowKind::kRam},
};

inline constexpr size_t kMaxPatchedAddresses = 128;
inline constexpr const char* kTooManyPatchesText = "Too much ROM Code be changed";

class CodePatches {
public:
    CodePatches(DebugRunState& run, IceOperations& ice, TargetProgram& program, TargetAccess& access)
        : run_(run), ice_(ice), program_(program), access_(access)
    {
    }

    // The caller puts the operation in `operation`; the answer comes back in
    // `value` and `operation`.
    void RamWindowAccessor(uint32_t address, int32_t* value, int32_t* operation);
    void RomWindowAccessor(uint32_t address, int32_t* value, int32_t* operation);
    void Access(MemoryWindowKind kind, uint32_t address, int32_t* value, int32_t* operation)
    {
        kind == MemoryWindowKind::kRom ? RomWindowAccessor(address, value, operation)
                                       : RamWindowAccessor(address, value, operation);
    }

    // Operation 9 asks a window for the cell of a watch node. A node's
    // address does not fit the 32-bit value word, so the word carries the
    // ticket this answers; the node is kept until the next one is presented.
    int32_t PresentWatchNode(const assembler::WatchItem& item);

    // During a session the unpatched words go back; the list empties. A
    // non-empty list makes the next session download the program again.
    void RestorePatchedCode();
    void ClearCodePatches() { RestorePatchedCode(); }
    // {address, unpatched word} per patched address.
    const std::vector<std::pair<uint32_t, uint16_t>>& Patches() const { return patches_; }

private:
    // The host RAM image's cell with its change mark; 0 and 0 outside the RAM.
    void ReadHostCell(uint32_t address, int32_t* value, int32_t* operation);
    // The RAM address of the presented node whose ticket `value` holds, for
    // a data item (kinds 5 and 11) with its element offset added; -1 for
    // other kinds, another ticket and past the RAM.
    int32_t WatchNodeAddress(int32_t ticket) const;
    void PatchRomWord(uint32_t address, uint16_t word);

    DebugRunState& run_;
    IceOperations& ice_;
    TargetProgram& program_;
    TargetAccess& access_;
    std::vector<std::pair<uint32_t, uint16_t>> patches_;
    assembler::WatchItem watchNode_;
    int32_t watchNodeTicket_ = 0; // 0 before the first node
};

} // namespace debugger
