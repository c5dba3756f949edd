/*
 * Hands out breakpoint slots and keeps two records of them in step: the slot array, and one map
 * per group from address to slot. Choose only proposes a slot; nothing is reserved until Take
 * writes both records, and Release or ReleaseUserSlot undoes both. The emulator's registers are
 * not written here, so the caller does that from the slot number it holds.
 */
#include "ice/ice_break_slots.h"

namespace debugger {

std::optional<int> IceBreakSlots::Choose(BreakGroup group, uint32_t address) const
{
    // Reusing the address's own slot first keeps a breakpoint in one slot,
    // so that clearing it leaves no second register armed.
    if (group == BreakGroup::kUser)
        if (auto it = Index(group).find(address); it != Index(group).end())
            return it->second;
    for (int k = 0; k < Count(group); ++k)
        if (!Slot(group, k).taken)
            return k;
    return std::nullopt;
}

void IceBreakSlots::Take(BreakGroup group, int k, uint32_t address)
{
    IceBreakSlot& slot = At(group, k);
    slot.taken = true;
    slot.address = address;
    Index(group)[address] = k;
}

void IceBreakSlots::Free(IceBreakSlot& slot)
{
    slot.taken = slot.inUse = false;
    slot.address = 0;
}

std::optional<int> IceBreakSlots::Release(BreakGroup group, uint32_t address)
{
    auto it = Index(group).find(address);
    if (it == Index(group).end())
        return std::nullopt;
    // Copied out first, because the erase below invalidates the iterator.
    const int k = it->second;
    Index(group).erase(it);
    Free(At(group, k));
    return k;
}

void IceBreakSlots::ReleaseUserSlot(int k)
{
    IceBreakSlot& slot = At(BreakGroup::kUser, k);
    // A free slot holds address 0, so erasing without this test would drop the index entry of a
    // real breakpoint at address 0 in another slot.
    if (slot.taken)
        Index(BreakGroup::kUser).erase(slot.address);
    Free(slot);
}

bool IceBreakSlots::HasBreakpointAt(uint32_t address) const
{
    return Index(BreakGroup::kUser).count(address) || Index(BreakGroup::kTemporary).count(address);
}

std::optional<int> IceBreakSlots::UserSlotAt(uint32_t address) const
{
    const auto found = Index(BreakGroup::kUser).find(address);
    if (found == Index(BreakGroup::kUser).end())
        return std::nullopt;
    return found->second;
}

std::vector<std::pair<uint32_t, int>> IceBreakSlots::Armed() const
{
    std::vector<std::pair<uint32_t, int>> armed;
    // Temporary slot 1, for example, comes out as register 12 + 1 = 13.
    for (BreakGroup group : {BreakGroup::kUser, BreakGroup::kTemporary})
        for (const auto& [address, k] : Index(group))
            armed.emplace_back(address, RegisterOf(group, k));
    return armed;
}

} // namespace debugger
