// The emulator's hardware breakpoints: while pelcon is not loaded (before
// the first session), or while the Lu emulator is the session's target, a
// breakpoint is only recorded; the next connect arms it, and clears the
// register of one that went meanwhile.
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
    if (!link_.PelconLoaded() || run_.luEmulatorMode)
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
    // A word to the ICE would take it for the emulator session's target.
    if (run_.luEmulatorMode) {
        unclearedBreakRegisters_.insert(breakRegister);
        return true;
    }
    return link_.ClearBreakRegister(breakRegister);
}

} // namespace debugger
