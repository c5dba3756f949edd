/*
 * Finds a pin's level from sorted sets of slot positions instead of a walk along the chain. Change
 * must see each new slot value, since Level trusts the sets and reads `words` just for the slot it
 * picks.
 */
#include "pin_stimulus/pin_drive_slots.h"

#include "pin_stimulus/pin_program.h"

#include <iterator>
#include <limits>

namespace debugger {
namespace {

// A value from 3 on ends the walk with that level; 1 and 2 only pull.
constexpr std::uint32_t kFirstDriveLevel = 3;

} // namespace

void PinDriveSlots::Clear()
{
    pulls_.clear();
    drives_.clear();
    ends_.clear();
}

std::set<std::uint32_t>* PinDriveSlots::SetOf(std::uint32_t value)
{
    if (value == kSlotOff)
        return nullptr;
    if (value == kSlotEnd)
        return &ends_;
    return value < kFirstDriveLevel ? &pulls_ : &drives_;
}

void PinDriveSlots::Change(std::uint32_t position, std::uint32_t before, std::uint32_t after)
{
    if (std::set<std::uint32_t>* set = SetOf(before))
        set->erase(position);
    if (std::set<std::uint32_t>* set = SetOf(after))
        set->insert(position);
}

std::uint32_t PinDriveSlots::Level(std::uint32_t first, const std::vector<std::uint32_t>& words) const
{
    if (first == kSlotEnd)
        return kSlotOff;
    if (first >= kFirstDriveLevel)
        return first;
    // The smallest end hides whatever lies behind it. With pulls at 20 and 40 and an end at 30,
    // lower_bound(30) finds 40, and the slot before it, 20, gives the level.
    const std::uint32_t end = ends_.empty() ? std::numeric_limits<std::uint32_t>::max() : *ends_.begin();
    if (!drives_.empty() && *drives_.begin() < end)
        return words[*drives_.begin()];
    const auto behindLastPull = pulls_.lower_bound(end);
    return behindLastPull == pulls_.begin() ? first : words[*std::prev(behindLastPull)];
}

} // namespace debugger
