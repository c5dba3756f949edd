/*
 * Draws one row of a Lu list and turns a click on its format column into a format change. The
 * memory and variable views call DrawLuRow for the rows they show; OnCellClick calls NextFormat
 * and then asks for a repaint.
 */
#include "lu_views/lu_list_view.h"

namespace views {
namespace {

constexpr int kSymbolListKind = 12;

} // namespace

void LuListView::BindToBar(int barIndex)
{
    SetKind(kSymbolListKind);
    barIndex_ = barIndex;
}

void LuListView::DrawLuRow(DisplayList& list, int y, const LuRow& row, bool highlighted, bool redWhenHighlighted) const
{
    const int h = metrics_.lineHeight;
    if (highlighted)
        DrawHighlight(list, y);
    const Colour text{highlighted ? Colour::Window : Colour::WindowText};
    const int nameStart = h + 3 * (3 * h / 8);
    list.Text(nameStart, y, row.name.substr(0, static_cast<size_t>(NameCharsThatFit(nameStart))), text);
    if (itemFormats_)
        list.Text(nameWidth_ + 1, y, std::string(1, row.formatLetter), text);
    // The memory view passes false for redWhenHighlighted, so its highlighted row keeps the
    // highlight's text colour; the variable view passes true and shows red there too.
    const bool red = row.changed && (redWhenHighlighted || !highlighted);
    list.Text(nameWidth_ + 1 + markWidth_, y, row.value, red ? kChangedColour : text);
    list.Line(0, y + h, ClientWidth(), y + h, kGridPen);
}

void LuListView::OnCellClick(int x, int /*y*/)
{
    if (!SessionActive() || lineCount_ <= 0 || curLine_ >= lineCount_)
        return;
    // Name and value clicks (and Enter) would edit the symbol list's rows.
    if (x < nameWidth_ || x > nameWidth_ + markWidth_)
        return;
    if (itemFormats_) {
        NextFormat();
        Invalidate();
    }
}

} // namespace views
