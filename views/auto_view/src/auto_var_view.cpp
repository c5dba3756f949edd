/*
 * Draws one row per address from the top line until the list or the visible rows run out, reading
 * name and value through the source during the draw itself instead of from remembered row texts.
 */
#include "auto_view/auto_var_view.h"

#include "auto_view/value_text.h"

#include <algorithm>

namespace views {

int AutoVarView::DrawRows(DisplayList& list, int y) const
{
    const int h = metrics_.lineHeight;
    const int width = ClientWidth();
    // "  NAME" and blanks, cut to the whole characters that fit the name column.
    const size_t fitting = static_cast<size_t>(NameCharsThatFit(0));
    for (int row = topLine_, drawn = 0; row < GetRowCount() && drawn < visibleRows_;
         ++row, ++drawn, y += RowHeight()) {
        std::string name;
        const debugger::TargetRead read =
            debugger::ReadValueAt(source_.Values(), addresses_[static_cast<size_t>(row)], &name);
        const bool highlighted = row == curLine_ && (focused_ || editMode_ != kNoEdit);
        if (highlighted)
            list.Fill(0, y - 1, width, h + 1, {Colour::WindowText});
        const Colour text{highlighted ? Colour::Window : Colour::WindowText};
        name = "  " + name;
        // Both pads and cuts: an 80 pixel column with 8 pixel characters gives 10, so a
        // 12-character string loses its last two.
        name.resize(fitting, ' ');
        list.Text(0, y, name, text);
        // The highlighted row keeps its inverse text colour even when its value changed.
        const bool changed = (read.attribute & 0xFFFF) == debugger::kValueChanged && !highlighted;
        list.Text(nameWidth_ + 1 + markWidth_, y,
                  " " + FormatValue(viewFormat_, read.value, static_cast<int>(debugger::WidthOf(read.attribute))),
                  changed ? kChangedColour : text);
        list.Line(0, y + h, width, y + h, kGridPen);
    }
    return y;
}

} // namespace views
