// The emulator's hardware breakpoints: while pelcon is not loaded (before
// the first session) a breakpoint is only recorded; the next connect arms it.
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
    if (!link_.PelconLoaded())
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
    return !link_.PelconLoaded() || link_.ClearBreakRegister(IceBreakSlots::RegisterOf(group, *k));
}

bool IceOperations::ClearAllBreakpoints()
{
    for (int k = 0; k < IceBreakSlots::kUserSlots; ++k) {
        if (link_.PelconLoaded() && !link_.ClearBreakRegister(k))
            return false;
        slots_.ReleaseUserSlot(k);
    }
    return true;
}

} // namespace debugger
