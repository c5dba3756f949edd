// One ICE as the stand-in plays it: the link's frames answered against a
// TQ40K chip model (control registers, the data space, the download, run
// control and the hardware breakpoints). How a run ends and what the step
// bits do is a test convention: register 2 with new value v and old p: halt
// in v stops; else step in v with halt in p runs one instruction; else run
// enable in v without step in p runs; else stops. The chip sets the halt bit
// itself when it stops (breakpoint, HALT, the end of a step). While running,
// each read of register 2 runs up to 100 instructions, stopping before an
// armed breakpoint (not the first instruction after a start).
#pragma once

#include "chip/tq40k_chip.h"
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
    explicit IceFirmware(IceFaults faults) : faults_(std::move(faults)) {}

    // A write transfer: false when the device refuses it.
    bool Receive(const uint8_t* bytes, size_t length);
    // Hands out the pending reply, zero-filled to `length`: false when none is pending.
    bool TakeReply(uint8_t* buffer, size_t length);
    // The target reset without the host: register 4 then reads bit 7 set.
    void ResetBehindHostsBack();

    tq40k::Tq40kChip& Chip() { return chip_; }
    bool Running() const { return running_; }

private:
    void Frame(const uint8_t* bytes, size_t length);
    void Download(const uint8_t* bytes, size_t length);
    void WriteRegister(uint8_t number, uint32_t value);
    uint32_t ReadRegister(uint8_t number);
    void RunControl(uint8_t value);
    void RunSlice();
    void StopByItself();
    bool BreakpointAt(uint32_t address) const;
    uint8_t ReadDataByte(uint32_t address) const;
    void WriteDataByte(uint32_t address, uint8_t value);
    void SetReply(std::vector<uint8_t> reply) { reply_ = std::move(reply), replyPending_ = true; }

    IceFaults faults_;
    tq40k::Tq40kChip chip_;
    std::array<uint32_t, 0x80> registers_{};
    std::array<uint8_t, 256> spareData_{};
    uint8_t selectedRead_ = 0;
    uint32_t downloadAddress_ = 0;
    bool running_ = false;
    bool firstAfterStart_ = false;
    std::vector<uint8_t> reply_;
    bool replyPending_ = false;
};

} // namespace pelcon_sim
