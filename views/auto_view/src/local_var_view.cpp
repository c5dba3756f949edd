/*
 * Maps a click's column in the cursor row to expanding, editing the value or cycling the row's
 * format.
 */
#include "auto_view/local_var_view.h"

namespace views {

void LocalVarView::OnCellClick(int x, int /*y*/)
{
    if (!SessionActive() || lineCount_ == 0 || !Row(curLine_))
        return;
    if (x < nameWidth_)
        ToggleExpand(x);
    else if (x > nameWidth_ + markWidth_)
        BeginValueEdit();
    else if (itemFormats_)
        CycleRowFormat();
}

} // namespace views
