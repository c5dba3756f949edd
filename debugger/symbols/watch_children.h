// The child rows of an expandable watch row: array elements, structure
// members, the named bits of a register or RAM location.
#pragma once

#include "watch/watch_slot.h"

namespace assembler {
struct AsmState;
}

namespace debugger {

// Fills `slot` for the member at `cursor` and moves the cursor past it;
// nested groups are entered without a row. `base` is the structure's
// address. False at the end of the members.
bool NextStructMemberItem(const assembler::AsmState& state, WatchSlot& slot, const assembler::MemberRecord*& cursor,
                          uint32_t base);

// Inserts the row's children after it and marks it expanded; false when it
// cannot expand (not expandable, expanded already, or too deep).
bool ExpandWatchRow(assembler::AsmState& state, WatchSlotList& list, WatchSlotList::iterator row);
// Removes the rows below it and marks it collapsed.
void CollapseWatchRow(WatchSlotList& list, WatchSlotList::iterator row);
// Removes the rows after `row` whose level is above its level.
void RemoveChildRows(WatchSlotList& list, WatchSlotList::iterator row);

} // namespace debugger
