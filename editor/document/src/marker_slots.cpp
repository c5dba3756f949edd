/*
 * Manages the slots behind line marks, each one word divided into lanes by shift and mask. Slot
 * numbers start at 1, so 0 can mean that no slot was free.
 */
#include "editor/marker_slots.h"

namespace editor {

MarkLane LaneOf(MessageLane lane)
{
    static constexpr MarkLane kLanes[kMessageLaneCount] = {kBuildLane, kFind1Lane, kFind2Lane};
    return kLanes[lane];
}

int MarkerSlotTable::Allocate()
{
    // The search goes on from the last slot handed out and makes at most kSlotCount tries, so a
    // full table ends it.
    for (int tried = 0; tried < kSlotCount; ++tried) {
        const int index = cursor_;
        cursor_ = (cursor_ + 1) % kSlotCount;
        if (!taken_[static_cast<size_t>(index)]) {
            taken_[static_cast<size_t>(index)] = true;
            return index + 1;
        }
    }
    return 0;
}

void MarkerSlotTable::Release(int slot)
{
    slots_[Index(slot)] = 0;
    taken_[Index(slot)] = false;
}

void MarkerSlotTable::SetLane(int slot, MarkLane lane, uint32_t value)
{
    uint32_t& word = slots_[Index(slot)];
    word = (word & ~lane.mask) | ((value << lane.shift) & lane.mask);
}

void MarkerSlotTable::ClearLane(MarkLane lane)
{
    // Only values are wiped; taken_ is left alone, so lines keep their slots.
    for (uint32_t& word : slots_)
        word &= ~lane.mask;
}

} // namespace editor
