/*
 * Turns one register group into rows of cells, then draws, scrolls and edits over that layout.
 * Names and addresses are parallel lists, and a cell's index in the layout is also its index in
 * both, so new lists need LayOut before drawing or typing. Register values are not stored: drawing
 * and typing read them from the target. The cursor is held in text columns and rows, from which
 * the scroll offsets are subtracted for the screen. A click places it, and keys act on it only
 * while the view has focus.
 */
#include "reg_view/reg_view_core.h"

#include "line_views/virtual_keys.h"

#include <algorithm>
#include <cctype>

namespace views {

// The old layout stays until Refresh runs, so a caller has to follow with that, as RegView does.
void RegViewCore::SetIndex(int index)
{
    index_ = index;
    sectionName_ = "REGISTER" + std::to_string(index);
    // The view's own settings under the section are neither kept nor read.
    source_.GetRegisterGroupLists(index_, names_, addresses_);
}

void RegViewCore::Refresh()
{
    if (index_ >= 0)
        source_.GetRegisterGroupLists(index_, names_, addresses_);
    LayOut();
    Invalidate();
}

bool RegViewCore::EditAlignment()
{
    if (index_ < 0 || !source_.EditRegisterGroup(index_))
        return false;
    Refresh();
    return true;
}

void RegViewCore::Resize(int width, int height)
{
    // The base class goes first because LayOut measures against the client size.
    Text_View::Resize(width, height);
    LayOut();
}

void RegViewCore::LayOut()
{
    // Emptied before the checks, so an early return leaves no old cells; Draw and TypeChar then
    // find nothing to work on.
    layout_ = {};
    if (!source_.SessionActive() || names_.empty() || ClientWidth() <= 0 || ClientHeight() <= 0) {
        lineCount_ = 0;
        UpdateVScroll();
        return;
    }
    std::vector<RegCellSize> sizes;
    // Stops at the shorter list, so each cell has both a name and an address.
    for (size_t i = 0; i < names_.size() && i < addresses_.size(); ++i) {
        const int digits = RegValueDigits(source_.Target().ReadTargetValue(addresses_[i]).attribute);
        // The 4 covers the leading space and the " = ". EAX with 8 digits takes 3 + 8 + 4 = 15
        // characters.
        sizes.push_back({static_cast<int>(names_[i].size()) + digits + 4, digits});
    }
    layout_ = LayoutRegCells(sizes, FullColumns());
    lineCount_ = layout_.rowCount;
    UpdateVScroll();
    // A wider window or narrower text lowers the highest first column, and an old offset could lie
    // past it.
    firstColumn_ = std::clamp(firstColumn_, 0, HighestFirstColumn());
}

void RegViewCore::Draw(DisplayList& list) const
{
    if (!source_.SessionActive() || layout_.cells.empty())
        return;
    const int w = metrics_.charWidth;
    const int h = metrics_.lineHeight;
    // Cells are stored row by row, so drawing can run on from the first cell of the top row. If
    // there is none, the loop draws nothing.
    const auto first = std::find_if(layout_.cells.begin(), layout_.cells.end(),
                                    [this](const RegCellRecord& cell) { return cell.row == topLine_; });
    const int left = -firstColumn_ * w;
    int x = left;
    int y = 0;
    Colour colour = kNearBlack;
    bool changedBefore = false;
    for (auto cell = first; cell != layout_.cells.end() && y < ClientHeight(); ++cell) {
        const size_t i = static_cast<size_t>(cell - layout_.cells.begin());
        const TargetValue value = source_.Target().ReadTargetValue(addresses_[i]);
        const std::string text = RegCellText(names_[i], value.value, RegValueDigits(value.attribute));
        if (value.Changed() != changedBefore) {
            changedBefore = value.Changed();
            colour = changedBefore ? kChangedColour : kNearBlack;
        }
        list.Text(x, y, text, colour);
        x += static_cast<int>(text.size()) * w;
        const auto next = cell + 1;
        if (next == layout_.cells.end() || next->firstInRow) {
            x = left;
            y += h;
        }
    }
}

bool RegViewCore::CursorOnPage() const
{
    return cursorRow_ >= topLine_ && cursorRow_ < topLine_ + FullRows() && cursorColumn_ >= firstColumn_ &&
           cursorColumn_ < firstColumn_ + FullColumns();
}

std::optional<CaretRect> RegViewCore::Caret() const
{
    if (!focused_ || !placed_ || !CursorOnPage())
        return std::nullopt;
    return CaretRect{(cursorColumn_ - firstColumn_) * metrics_.charWidth, (cursorRow_ - topLine_) * metrics_.lineHeight,
                     kCaretWidth, metrics_.lineHeight};
}

ScrollBarState RegViewCore::HorizontalBar() const
{
    // With 100 characters of text and 40 columns the range is 0 to 99 and the page 40, which puts
    // the last scroll position at 60, the same as HighestFirstColumn.
    return {0, std::max(layout_.totalWidth - 1, 0), FullColumns(), firstColumn_};
}

void RegViewCore::SetFirstColumn(int column)
{
    column = std::clamp(column, 0, HighestFirstColumn());
    if (column == firstColumn_)
        return;
    firstColumn_ = column;
    Invalidate();
}

void RegViewCore::HScroll(ScrollRequest request, int thumb)
{
    const int full = FullColumns();
    switch (request) {
    case ScrollRequest::LineUp: SetFirstColumn(firstColumn_ - 1); break;
    case ScrollRequest::LineDown: SetFirstColumn(firstColumn_ + 1); break;
    // A page moves three quarters of the columns, 30 of 40, so some text stays in sight.
    case ScrollRequest::PageUp: SetFirstColumn(firstColumn_ - 3 * full / 4); break;
    case ScrollRequest::PageDown: SetFirstColumn(firstColumn_ + 3 * full / 4); break;
    case ScrollRequest::Thumb: SetFirstColumn(thumb); break;
    case ScrollRequest::Top: SetFirstColumn(0); break;
    case ScrollRequest::Bottom: SetFirstColumn(HighestFirstColumn()); break;
    case ScrollRequest::EndScroll: break;
    }
}

// Moves no further than needed: with 40 columns, a cursor at column 50 beyond the right edge makes
// 11 the first column, and the cursor is in the last one shown.
void RegViewCore::ScrollToCursor()
{
    if (cursorColumn_ < firstColumn_)
        SetFirstColumn(cursorColumn_);
    else if (cursorColumn_ >= firstColumn_ + FullColumns())
        SetFirstColumn(cursorColumn_ - FullColumns() + 1);
    int top = topLine_;
    if (cursorRow_ < top)
        top = cursorRow_;
    else if (cursorRow_ >= top + FullRows())
        top = cursorRow_ - FullRows() + 1;
    if (top != topLine_) {
        topLine_ = std::clamp(top, 0, maxTopLine_);
        Invalidate();
    }
}

bool RegViewCore::OnNavKey(int key, bool ctrl)
{
    if (!focused_ || !placed_)
        return false;
    switch (key) {
    // This is the width of the whole text, not the end of the cursor's own row.
    case kVkEnd: cursorColumn_ = layout_.totalWidth; break;
    case kVkHome:
        if (ctrl) {
            cursorRow_ = 0;
            topLine_ = 0;
        }
        cursorColumn_ = 0;
        firstColumn_ = 0;
        // The offsets were set directly, so ScrollToCursor will see nothing to move and would not
        // ask for a repaint.
        Invalidate();
        break;
    case kVkLeft: cursorColumn_ = std::max(cursorColumn_ - 1, 0); break;
    case kVkUp: cursorRow_ = std::max(cursorRow_ - 1, 0); break;
    case kVkRight:
        if (cursorColumn_ < layout_.totalWidth)
            ++cursorColumn_;
        break;
    case kVkDown:
        if (cursorRow_ < layout_.rowCount - 1)
            ++cursorRow_;
        break;
    default: return false;
    }
    ScrollToCursor();
    return true;
}

void RegViewCore::Click(int x, int y)
{
    // A negative coordinate leaves that part of the cursor as it was. The row is not held to the
    // layout; TypeChar refuses a place without a cell.
    if (y >= 0)
        cursorRow_ = topLine_ + y / metrics_.lineHeight;
    if (x >= 0)
        cursorColumn_ = firstColumn_ + x / metrics_.charWidth;
    placed_ = true;
}

void RegViewCore::FocusChanged(bool focused)
{
    focused_ = focused;
    // After the focus returns, a new click is needed before digits or navigation keys are taken
    // again.
    if (!focused)
        placed_ = false;
}

bool RegViewCore::TypeChar(char c)
{
    if (!source_.SessionActive() || !std::isxdigit(static_cast<unsigned char>(c)))
        return false;
    const std::uint32_t digit = std::isdigit(static_cast<unsigned char>(c))
                                    ? static_cast<std::uint32_t>(c - '0')
                                    : static_cast<std::uint32_t>(std::toupper(static_cast<unsigned char>(c)) - 'A' + 10);
    if (!placed_ || !focused_ || !CursorOnPage())
        return false;
    // Cells in a row run left to right, so the first one ending at or after the cursor is the one
    // under it.
    const auto cell = std::find_if(layout_.cells.begin(), layout_.cells.end(), [this](const RegCellRecord& record) {
        return record.row == cursorRow_ && record.lastColumn >= cursorColumn_;
    });
    if (cell == layout_.cells.end())
        return false;
    // Counted from the lowest digit. In " EAX = 00000000" the last column is 14: column 7 gives
    // position 7, the highest digit, while column 6 gives 8 and is refused as outside the value.
    const int position = cell->lastColumn - cursorColumn_;
    if (position >= cell->digits)
        return false;
    const std::uint32_t address = addresses_[static_cast<size_t>(cell - layout_.cells.begin())];
    DebugTarget& target = source_.Target();
    // The value is read again just before the write, so the other digits keep what the target
    // holds now.
    target.WriteTargetValue(address, WithHexDigit(target.ReadTargetValue(address).value, position, digit));
    // After the lowest digit the cursor stands past the value, where a further digit is refused
    // until it moves.
    ++cursorColumn_;
    ScrollToCursor();
    Invalidate();
    source_.RepaintDebugViews();
    return true;
}

} // namespace views
