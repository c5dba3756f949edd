// The emulator's hardware breakpoints: while pelcon is not loaded (before
// the first session), while no session stands, or while the Lu emulator is
// the session's target, a breakpoint is only recorded; the next connect arms
// it, and clears the register of one that went meanwhile.
#include "ice/ice_operations.h"

namespace debugger {
namespace {

BreakGroup GroupOf(bool user)
{
    return user ? BreakGroup::kUser : BreakGroup::kTemporary;
}

} // namespace

bool IceOperations::SetBreakpoint(uint32_t address, bool user)
{
    const BreakGroup group = GroupOf(user);
    const std::optional<int> k = slots_.Choose(group, address);
    if (!k)
        return false;
    slots_.Take(group, *k, address);
    if (!SessionOnIce())
        return true;
    if (!link_.SetBreakRegister(address, IceBreakSlots::RegisterOf(group, *k)))
        return false;
    slots_.MarkInUse(group, *k);
    return true;
}

bool IceOperations::ClearBreakpoint(uint32_t address, bool user)
{
    const BreakGroup group = GroupOf(user);
    const std::optional<int> k = slots_.Release(group, address);
    if (!k)
        return false;
    return ClearBreakRegister(IceBreakSlots::RegisterOf(group, *k));
}

bool IceOperations::ClearAllBreakpoints()
{
    for (int k = 0; k < IceBreakSlots::kUserSlots; ++k) {
        if (!ClearBreakRegister(k))
            return false;
        slots_.ReleaseUserSlot(k);
    }
    return true;
}

bool IceOperations::ClearBreakRegister(int breakRegister)
{
    if (!link_.PelconLoaded())
        return true;
    if (!SessionOnIce()) {
        unclearedBreakRegisters_.insert(breakRegister);
        return true;
    }
    return link_.ClearBreakRegister(breakRegister);
}

// Outside a session, or in one on the Lu emulator, a word to the ICE would
// take it for the session's target again.
bool IceOperations::SessionOnIce() const
{
    return link_.PelconLoaded() && run_.sessionActive && !run_.luEmulatorMode;
}

} // namespace debugger
