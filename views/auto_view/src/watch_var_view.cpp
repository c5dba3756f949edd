/*
 * Maps a click to its column's action: edit the value, cycle the format, or expand or edit the
 * name.
 */
#include "auto_view/watch_var_view.h"

#include "inplace_edit/cell_edit_keys.h"

namespace views {

void WatchVarView::OnCellClick(int x, int /*y*/)
{
    const bool entryRow = OnEntryRow();
    if (x > nameWidth_ + markWidth_) {
        if (SessionActive() && !entryRow)
            BeginValueEdit();
        return;
    }
    if (x >= nameWidth_) {
        if (SessionActive() && !entryRow && itemFormats_ && CycleRowFormat())
            MarkDirty();
        return;
    }
    std::string text;
    if (!entryRow) {
        // Tried first, so a click that expands a row does not open the name editor too.
        if (ToggleExpand(x))
            return;
        // Only rows of level 0 can be renamed.
        const debugger::WatchSlot* row = Row(curLine_);
        if (!row || row->level != 0)
            return;
        text = row->item.text;
    }
    BeginNameEdit(std::move(text));
    MarkDirty();
}

} // namespace views
