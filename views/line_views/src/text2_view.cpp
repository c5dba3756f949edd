/*
 * Adds a cursor column and horizontal scrolling to the line view. Columns up to fixedCols_ stay
 * clear of the horizontal scroll logic for keys, and the data cursor starts at fixedCols_ + 1.
 * hPos_ and hPage_ count units of unitChars_ characters, while curCol_ counts characters. A key
 * first moves the cursor, then the view follows it, and the notification and redraw come last.
 */
#include "line_views/text2_view.h"

#include "line_views/virtual_keys.h"

#include <algorithm>

namespace views {

Text2_View::Text2_View(TextCellMetrics metrics, int fixedCols, int unitChars)
    : Text_View(metrics), fixedCols_(fixedCols), unitChars_(unitChars)
{
    extraLine_ = false;
}

bool Text2_View::OnNavKey(int key, bool ctrl)
{
    bool handled = false;
    switch (key) {
    case kVkEnd:
        // The result is dropped on purpose: on the last line the base returns false, yet the
        // column move still counts as handled.
        if (ctrl)
            Text_View::OnNavKey(kVkEnd, ctrl);
        curCol_ = EndColumn();
        handled = true;
        break;
    case kVkHome: {
        const bool lineMoved = ctrl && Text_View::OnNavKey(kVkHome, ctrl);
        // With 9 fixed columns, 15 goes to 10, while 9 and 4 go to 0. At column 0 just the line
        // can have moved, and the base has then already notified and redrawn.
        if (curCol_ > fixedCols_)
            curCol_ = fixedCols_ + 1;
        else if (curCol_ == 0)
            return lineMoved;
        else
            curCol_ = 0;
        handled = true;
        break;
    }
    case kVkLeft:
        handled = StepLeft();
        break;
    case kVkRight:
        handled = StepRight();
        break;
    default:
        return Text_View::OnNavKey(key, ctrl);
    }
    if (!handled)
        return false;
    // Runs before OnCursorMoved, so that the hook finds the final hPos_.
    EnsureColumnVisible();
    OnCursorMoved();
    Invalidate();
    return true;
}

bool Text2_View::StepLeft()
{
    if (curCol_ <= fixedCols_) {
        if (curCol_ == 0)
            return false;
        --curCol_;
        return true;
    }
    if (curCol_ > fixedCols_ + 1) {
        --curCol_;
        return true;
    }
    // At the first data column: on to the end of the line above.
    if (curLine_ > 0) {
        --curLine_;
        curCol_ = EndColumn();
        EnsureLineVisible();
        return true;
    }
    // Only the view comes back to the cursor.
    return hPos_ != 0;
}

bool Text2_View::StepRight()
{
    if (curCol_ < EndColumn()) {
        ++curCol_;
        return true;
    }
    if (curLine_ + 1 < lineCount_) {
        ++curLine_;
        curCol_ = fixedCols_ + 1;
        EnsureLineVisible();
        return true;
    }
    // True although the cursor stays put: OnNavKey then scrolls a view that was moved away back to
    // the cursor.
    return hPos_ != maxHPos_;
}

// Scrolls by whole units until the cursor's unit is in the page. With 3 characters a unit and a
// page of 8, column 57 after 9 fixed ones gives r 48, so from hPos_ 0 the result is 47 / 3 - 8 + 1
// = 8. Landing exactly on the page's last column moves one unit further, unless the last unit is
// already shown.
void Text2_View::EnsureColumnVisible()
{
    if (curCol_ <= fixedCols_)
        return;
    const int r = curCol_ - fixedCols_; // 1 for the first data column
    const int left = hPos_ * unitChars_;
    const int right = left + hPage_ * unitChars_;
    if (r <= left)
        hPos_ = (r - 1) / unitChars_;
    else if (r > right)
        hPos_ = (r - 1) / unitChars_ - hPage_ + 1;
    else if (r == right && hPos_ + hPage_ != hUnits_)
        ++hPos_;
}

void Text2_View::UpdateScrollBars()
{
    UpdateVScroll();
    // The limit has to be fresh before the clamp; a larger page or fewer units can pull hPos_
    // back.
    maxHPos_ = std::max(hUnits_ - hPage_, 0);
    hPos_ = std::clamp(hPos_, 0, maxHPos_);
}

ScrollBarState Text2_View::HorizontalBar() const
{
    return {0, std::max(hUnits_ - 1, 0), hPage_, hPos_};
}

void Text2_View::HScroll(ScrollRequest request, int thumb)
{
    const int position = ScrolledPosition(request, hPos_, hPage_, maxHPos_, thumb);
    if (position == hPos_)
        return;
    hPos_ = position;
    OnScrolled();
    Invalidate();
}

void Text2_View::Click(int x, int y)
{
    curCol_ = x / metrics_.charWidth;
    // Fixed columns do not scroll. With 9 of them, 3 characters a unit and hPos_ 2, a click on
    // column 12 gives 12 + 6 = 18.
    if (curCol_ >= fixedCols_)
        curCol_ += hPos_ * unitChars_;
    curLine_ = y / RowHeight() + topLine_;
    OnCursorMoved();
}

void Text2_View::FocusChanged(bool focused)
{
    hasFocus_ = focused;
    UpdateCaret();
}

void Text2_View::UpdateCaret()
{
    // Cleared first, so each early return below leaves no caret.
    caret_.reset();
    if (!hasFocus_ || curLine_ < topLine_ || curLine_ > topLine_ + pageRows_ - 1)
        return;
    int column = curCol_;
    if (curCol_ >= fixedCols_) {
        const int r = curCol_ - fixedCols_;
        const int start = hPos_ * unitChars_;
        // The right bound is inclusive, so the end column keeps its caret: r 48 with start 24 and
        // 24 data columns still passes.
        if (r < start || r > start + dataCols_)
            return;
        column = fixedCols_ + r - start;
    }
    // Header rows do not move the caret down.
    caret_ = CaretRect{column * metrics_.charWidth, (curLine_ - topLine_) * RowHeight(), kCaretWidth,
                       metrics_.lineHeight};
}

} // namespace views
