// How AutoView paints: the header, the grid, the rows with their tree and
// the empty entry row.
#include "auto_view/auto_view.h"

#include "auto_view/value_text.h"
#include "symbols/watch_nodes.h"

#include <algorithm>
#include <iterator>

namespace views {

using debugger::WatchSlot;

namespace {

constexpr Pen kBoxPen{Pen::Solid, {Colour::WindowText}};
constexpr Pen kHighlightedBoxPen{Pen::Solid, {Colour::Window}};
constexpr char kFormatLetters[] = "HDBC";

// Per row, bit k set: a later row of level k follows before any row of a
// lower level, so the tree line of level k runs on below this row.
std::vector<std::uint32_t> ContinuingLevels(const std::vector<std::uint8_t>& levels)
{
    // Walks from the bottom up, so open holds the levels met below the current row. A row of level
    // k clears the bits above k, as deeper lines end there, and sets its own. Levels 0, 1, 2, 1
    // give 2, 6, 2, 0: the first level 1 row has bit 1 set because another level 1 row follows its
    // child.
    std::vector<std::uint32_t> continuing(levels.size());
    std::uint32_t open = 0;
    for (size_t i = levels.size(); i-- > 0;) {
        continuing[i] = open;
        // Levels past 30 share bit 30, which keeps the shift counts below the width of the mask.
        const unsigned level = std::min<unsigned>(levels[i], 30);
        open &= (2u << level) - 1;
        open |= 1u << level;
    }
    return continuing;
}

} // namespace

// With a lineHeight of 16, s is 6, and level 1 gives x0 10, cx 26, nameStart 38 and my y + 7. The
// x0 of a row equals the cx of a row one level lower, so a child's vertical line hangs from the
// middle of its parent's box.
AutoView::TreeGeometry AutoView::TreeAt(int level, int y) const
{
    const int h = metrics_.lineHeight;
    const int s = 3 * h / 8;
    const int x0 = h * level - s;
    const int cx = x0 + h;
    return {x0, cx, s, y - 1 + h / 2, cx + 2 * s};
}

AutoView::RowTexts AutoView::ReadRow(const WatchSlot& slot) const
{
    RowTexts texts;
    debugger::TargetValues& values = source_.Values();
    texts.name = slot.item.text.empty() ? debugger::WatchNodeName(values, slot) : slot.item.text;
    // An unknown symbol returns before ReadValue; its error text stands in the value column.
    if (slot.Kind() == debugger::kSlotUnknown) {
        texts.value = " Error: symbol \"" + slot.item.text + "\" not found";
        return texts;
    }
    const assembler::AsmState* state = source_.State();
    if (!state)
        return texts;
    const debugger::TargetRead read = ReadValue(*state, slot);
    const int format = ShownFormat(slot);
    const std::string value = FormatValue(format, read.value, static_cast<int>(debugger::WidthOf(read.attribute)));
    texts.value = format == kCharFormat ? " '" + value + "'" : " " + value;
    // Only the low 16 bits of the attribute decide whether the value changed; the bits above them
    // must be masked off first.
    texts.changed = (read.attribute & 0xFFFF) == debugger::kValueChanged;
    return texts;
}

debugger::TargetRead AutoView::ReadValue(const assembler::AsmState& state, const WatchSlot& slot) const
{
    return debugger::DescribeWatchNode(state, source_.Values(), slot);
}

void AutoView::Draw(DisplayList& list) const
{
    if (!SessionActive())
        return;
    const int h = metrics_.lineHeight;
    const int width = ClientWidth();
    const int valueLeft = nameWidth_ + markWidth_;
    list.Fill(0, 0, width, h, {Colour::ButtonFace});
    list.Text(0, 0, " Name", {Colour::ButtonText});
    if (markWidth_ != 0)
        list.Text(nameWidth_, 0, "  ", {Colour::ButtonText});
    list.Text(valueLeft, 0, " Value", {Colour::ButtonText});
    list.Line(0, h, width, h, kGridPen);
    list.Line(nameWidth_, 0, nameWidth_, h, kGridPen);
    if (markWidth_ != 0)
        list.Line(valueLeft, 0, valueLeft, h, kGridPen);

    const int top = RowHeight();
    list.Fill(0, top, width, ClientHeight() - top, {Colour::Window});
    // DrawRows returns the y below the last row it painted, so the column lines stop with the rows
    // and not at the lower edge of the client area.
    const int bottom = DrawRows(list, top);
    list.Line(nameWidth_, h, nameWidth_, bottom, kGridPen);
    if (markWidth_ != 0)
        list.Line(valueLeft, h, valueLeft, bottom, kGridPen);
    // Painted last, so the line of a splitter being dragged lies over header and rows.
    if (tracking_)
        list.Line(trackX_, 0, trackX_, ClientHeight(), kBoxPen);
}

// Covers the rule of the row above, at y - 1, and ends just before the row's own rule at y +
// lineHeight. It must come before the row's tree and texts, which it would otherwise hide.
void AutoView::DrawHighlight(DisplayList& list, int y) const
{
    list.Fill(0, y - 1, ClientWidth(), metrics_.lineHeight + 1, {Colour::WindowText});
}

int AutoView::DrawRows(DisplayList& list, int y) const
{
    const debugger::WatchSlotList* rows = List();
    if (!rows)
        return y;
    const int h = metrics_.lineHeight;
    TreeLines lines;
    // Levels are taken from the whole list, since a tree line may have to run on towards a row
    // below the shown part.
    for (const WatchSlot& slot : *rows)
        lines.levels.push_back(slot.level);
    lines.continuing = ContinuingLevels(lines.levels);
    // While a run holds the target the texts last read stand.
    if (!source_.Target().Busy())
        ReadShownRows();

    int row = topLine_;
    // std::next must not step past the end, so a topLine_ beyond the list starts at the end and no
    // row is drawn.
    auto slot = topLine_ <= static_cast<int>(rows->size()) ? std::next(rows->begin(), topLine_) : rows->end();
    for (int drawn = 0; slot != rows->end() && drawn < visibleRows_ - 1; ++slot, ++row, ++drawn, y += RowHeight()) {
        // An open edit keeps the cursor row highlighted even while the view itself lacks the
        // focus.
        const bool highlighted = row == curLine_ && (focused_ || editMode_ != kNoEdit);
        if (highlighted)
            DrawHighlight(list, y);
        const Colour text{highlighted ? Colour::Window : Colour::WindowText};
        // A busy target skips ReadShownRows, so a row scrolled in meanwhile may have no entry; the
        // resize gives it empty texts instead of an index out of range.
        if (shown_.size() <= static_cast<size_t>(row))
            shown_.resize(static_cast<size_t>(row) + 1);
        const RowTexts& texts = shown_[static_cast<size_t>(row)];

        DrawTree(list, lines, row, *slot, y, highlighted);
        const int nameStart = TreeAt(slot->level, y).nameStart;
        list.Text(nameStart, y, texts.name.substr(0, static_cast<size_t>(NameCharsThatFit(nameStart))), text);
        // The mask keeps the index within the four letters: a format of 5 would show D.
        if (markWidth_ != 0)
            list.Text(nameWidth_ + 1, y, std::string(1, kFormatLetters[slot->item.format & 3]), text);
        // Red would not read on the highlight; an unfocused cursor row shows it.
        const bool changed = texts.changed && !highlighted;
        list.Text(nameWidth_ + 1 + markWidth_, y, texts.value, changed ? kChangedColour : text);
        list.Line(0, y + h, ClientWidth(), y + h, kGridPen);
    }
    // The entry row follows only when no list rows remain below the painted ones.
    if (extraLine_ && slot == rows->end()) {
        DrawEntryRow(list, y);
        y += RowHeight();
    }
    return y;
}

// Covers the same rows as the loop in DrawRows. Texts are stored by list index, not by screen
// line, so rows outside the shown range keep what was read for them before.
void AutoView::ReadShownRows() const
{
    const debugger::WatchSlotList* rows = List();
    if (!rows || topLine_ > static_cast<int>(rows->size()))
        return;
    int row = topLine_;
    for (auto slot = std::next(rows->begin(), topLine_); slot != rows->end() && row - topLine_ < visibleRows_ - 1;
         ++slot, ++row) {
        if (shown_.size() <= static_cast<size_t>(row))
            shown_.resize(static_cast<size_t>(row) + 1);
        shown_[static_cast<size_t>(row)] = ReadRow(*slot);
    }
}

void AutoView::DrawEntryRow(DisplayList& list, int y) const
{
    if (OnEntryRow() && (focused_ || editMode_ != kNoEdit))
        DrawHighlight(list, y);
    list.Line(0, y + metrics_.lineHeight, ClientWidth(), y + metrics_.lineHeight, kGridPen);
}

void AutoView::DrawTree(DisplayList& list, const TreeLines& lines, int row, const WatchSlot& slot, int y,
                        bool highlighted) const
{
    const TreeGeometry tree = TreeAt(slot.level, y);
    // Relies on the order of the slot kinds: those from kSlotIoRegisterWithBits upwards get a box.
    const bool expandable = slot.BaseKind() >= debugger::kSlotIoRegisterWithBits;
    const int level = slot.level;
    const std::uint32_t below = lines.continuing[static_cast<size_t>(row)];
    if (level > 0) {
        list.Line(tree.x0, tree.my, expandable ? tree.cx - tree.s : tree.cx, tree.my, kTreePen);
        // From the parent's box when the row is its first child.
        const bool firstChild = row > topLine_ && lines.levels[static_cast<size_t>(row) - 1] < level;
        // For a first child this is the lower edge of the parent's box one row up: with 17-pixel
        // rows, y 34 and s 6, my is 41 and the line starts at 30. When the parent is scrolled out,
        // the line starts at the row's top.
        const int top = firstChild ? tree.my - RowHeight() + tree.s : y - 1;
        // Runs on into the next row if a sibling follows, else stops at my and forms a corner.
        const int bottom = (below >> std::min(level, 31) & 1) ? y - 1 + RowHeight() : tree.my;
        list.Line(tree.x0, top, tree.x0, bottom, kTreePen);
        // Lines of outer levels pass straight through this row when their bit says a later row
        // still hangs on them.
        for (int outer = 1; outer < level && outer < 32; ++outer) {
            if (below >> outer & 1) {
                const int x = TreeAt(outer, y).x0;
                list.Line(x, y - 1, x, y - 1 + RowHeight(), kTreePen);
            }
        }
    }
    if (!expandable)
        return;
    const Pen pen = highlighted ? kHighlightedBoxPen : kBoxPen;
    const int l = tree.cx - tree.s, r = tree.cx + tree.s, t = tree.my - tree.s, b = tree.my + tree.s;
    list.Line(l, t, r, t, pen);
    list.Line(r, t, r, b, pen);
    list.Line(r, b, l, b, pen);
    list.Line(l, b, l, t, pen);
    // Rows deeper than kMaxExpandLevel get a cross instead of a plus or minus.
    if (level > debugger::kMaxExpandLevel) {
        list.Line(l + 2, t + 2, r - 2, b - 2, pen);
        list.Line(l + 2, b - 2, r - 2, t + 2, pen);
        return;
    }
    list.Line(l + 2, tree.my, r - 2, tree.my, pen);
    // The upright stroke turns the minus of an expanded row into the plus of a collapsed one.
    if (!slot.IsExpanded())
        list.Line(tree.cx, t + 2, tree.cx, b - 2, pen);
}

} // namespace views
