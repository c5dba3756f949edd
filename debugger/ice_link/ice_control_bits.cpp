// The control bits of registers 2, 4 and 5: each is read, changed and
// written back in one exchange. Every read is checked, so that a failed
// read never writes a register of zeros with one bit changed.
#include "ice_link/ice_link.h"

namespace debugger {

bool IceLink::SetHalt(bool on)
{
    ExchangeGuard guard(exchange_);
    uint32_t value = 0;
    if (!ReadRegister(ICE_READ_NUMBER | ICE_REG_RUN_CONTROL, &value, 1))
        return false;
    if (!on)
        return WriteRegister(ICE_REG_RUN_CONTROL, value & ~uint32_t(ICE_RUN_HALT), 1);
    // The halt bit is only ever set while run enable is clear.
    if (value & ICE_RUN_ENABLE)
        return SetRunEnable(false) && SetHalt(true) && SetRunEnable(true);
    return WriteRegister(ICE_REG_RUN_CONTROL, value | ICE_RUN_HALT, 1);
}

bool IceLink::SetRunEnable(bool on)
{
    return ChangeBit(ICE_REG_RUN_CONTROL, ICE_RUN_ENABLE, on);
}

bool IceLink::SetStepMode(bool on)
{
    return ChangeBit(ICE_REG_RUN_CONTROL, ICE_RUN_STEP, on);
}

bool IceLink::SetEventFlag(bool on)
{
    return ChangeBit(ICE_REG_EVENT_CONTROL, ICE_EVENT_FLAG, on);
}

std::optional<bool> IceLink::IsStopped()
{
    return TestBit(ICE_REG_RUN_CONTROL, ICE_RUN_STOPPED);
}

std::optional<bool> IceLink::EventFlagSet()
{
    return TestBit(ICE_REG_EVENT_CONTROL, ICE_EVENT_FLAG);
}

} // namespace debugger
