// The control bits of registers 2, 4 and 5: each is read, changed and
// written back in one exchange. Every read is checked, so that a failed
// read never writes a register of zeros with one bit changed.
#include "ice_link/ice_link.h"

namespace debugger {
namespace {

enum RunControlBit : uint8_t { kStopped = 0x01, kStepMode = 0x10, kRunEnable = 0x20, kHalt = 0x80 };
constexpr uint8_t kEventFlag = 0x20;

} // namespace

bool IceLink::SetHalt(bool on)
{
    ExchangeGuard guard(exchange_);
    uint32_t value = 0;
    if (!ReadRegister(kReadNumber | kIceRunControl, &value, 1))
        return false;
    if (!on)
        return WriteRegister(kIceRunControl, value & ~uint32_t(kHalt), 1);
    // The halt bit is only ever set while run enable is clear.
    if (value & kRunEnable)
        return SetRunEnable(false) && SetHalt(true) && SetRunEnable(true);
    return WriteRegister(kIceRunControl, value | kHalt, 1);
}

bool IceLink::SetRunEnable(bool on)
{
    return ChangeBit(kIceRunControl, kRunEnable, on);
}

bool IceLink::SetStepMode(bool on)
{
    return ChangeBit(kIceRunControl, kStepMode, on);
}

bool IceLink::SetEventFlag(bool on)
{
    return ChangeBit(kIceEventControl, kEventFlag, on);
}

std::optional<bool> IceLink::IsStopped()
{
    return TestBit(kIceRunControl, kStopped);
}

std::optional<bool> IceLink::EventFlagSet()
{
    return TestBit(kIceEventControl, kEventFlag);
}

} // namespace debugger
