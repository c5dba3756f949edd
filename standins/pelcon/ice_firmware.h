// One ICE as the stand-in plays it: the link's frames answered against a
// TQ40K chip model (control registers, the data space, the download, run
// control and the hardware breakpoints). How a run ends and what the step
// bits do is a test convention: register 2 with new value v and old p: halt
// in v stops; else step in v with halt in p runs one instruction; else run
// enable in v without step in p runs; else stops. The chip sets the halt bit
// itself when it stops (breakpoint, HALT, the end of a step). While running,
// each read of register 2 runs the chip for the time since the previous
// read (chip_run.h). Register 0x0C (read 0x8C, 4 bytes) counts the cycles
// since the last reset, one an instruction.
#pragma once

#include "chip/tq40k_chip.h"
#include "chip_run.h"
#include "hostif/ice_link_frames.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pelcon_sim {

struct IceFaults {
    uint8_t identity = ICE_IDENTITY_VALUE;                 // register 0
    uint8_t identification = ICE_IDENTIFICATION_REPLY;     // first byte of the identification reply
    bool compareError = false;       // register 0x10 reads with bit 3 set
    std::vector<uint8_t> failWrite;  // writes starting with these bytes fail
};

class IceFirmware {
public:
    // `now` is the time the chip's runs go by; tests give their own.
    explicit IceFirmware(IceFaults faults, ChipRun::Now now = std::chrono::steady_clock::now)
        : faults_(std::move(faults)), run_(chip_, std::move(now))
    {
    }
    IceFirmware(const IceFirmware&) = delete;
    IceFirmware& operator=(const IceFirmware&) = delete;

    // A write transfer: false when the device refuses it.
    bool Receive(const uint8_t* bytes, size_t length);
    // Hands out the pending reply, zero-filled to `length`: false when none is pending.
    bool TakeReply(uint8_t* buffer, size_t length);
    // The target reset without the host: register 4 then reads bit 7 set.
    void ResetBehindHostsBack();

    tq40k::Tq40kChip& Chip() { return chip_; }
    bool Running() const { return run_.Running(); }

private:
    void Frame(const uint8_t* bytes, size_t length);
    void Download(const uint8_t* bytes, size_t length);
    void WriteRegister(uint8_t number, uint32_t value);
    uint32_t ReadRegister(uint8_t number);
    void RunControl(uint8_t value);
    void ResetChip();
    void ArmBreakpoints();
    uint8_t ReadDataByte(uint32_t address) const;
    void WriteDataByte(uint32_t address, uint8_t value);
    void SetReply(std::vector<uint8_t> reply) { reply_ = std::move(reply), replyPending_ = true; }

    IceFaults faults_;
    tq40k::Tq40kChip chip_;
    ChipRun run_;
    std::array<uint32_t, 0x80> registers_{};
    std::array<uint8_t, 256> spareData_{};
    uint8_t selectedRead_ = 0;
    uint32_t downloadAddress_ = 0;
    std::vector<uint8_t> reply_;
    bool replyPending_ = false;
};

} // namespace pelcon_sim
