/*
 * Holds the scroll position and cursor line of a view made of equal rows. Resize turns the client
 * size into row counts, from which UpdateVScroll derives the largest top line. Scroll requests
 * move the top line alone; keys move the cursor and drag the top line along. Changes leave a
 * redraw flag that TakeInvalidated hands over once.
 */
#include "line_views/text_view.h"

#include "line_views/virtual_keys.h"

#include <algorithm>
#include <utility>

namespace views {

void Text_View::Resize(int width, int height)
{
    clientWidth_ = width;
    clientHeight_ = height;
    // An empty client keeps the former counts and scroll position.
    if (width <= 0 || height <= 0)
        return;
    // Columns and rows round up to include a partly shown one, but the page counts whole rows: 65
    // pixels at 16 a row give 5 visible rows and a page of 4.
    visibleCols_ = (width + metrics_.charWidth - 1) / metrics_.charWidth;
    const int row = RowHeight();
    visibleRows_ = (height + row - 1) / row;
    pageRows_ = std::max(height / row - headerRows_, 1);
    UpdateVScroll();
}

ScrollBarState Text_View::VerticalBar() const
{
    return {0, std::max(lineCount_ - 1 + (extraLine_ ? 1 : 0), 0), pageRows_, topLine_};
}

void Text_View::UpdateVScroll()
{
    // 10 lines, a page of 4 and the extra line give 7.
    maxTopLine_ = std::max(lineCount_ - pageRows_ + (extraLine_ ? 1 : 0), 0);
    topLine_ = std::clamp(topLine_, 0, maxTopLine_);
}

void Text_View::MoveTopLine(int top)
{
    if (top == topLine_)
        return;
    topLine_ = top;
    OnScrolled();
    Invalidate();
}

void Text_View::VScroll(ScrollRequest request, int thumb)
{
    MoveTopLine(ScrolledPosition(request, topLine_, pageRows_, maxTopLine_, thumb));
}

bool Text_View::Wheel(int notches, int linesPerNotch, bool shiftOrCtrl)
{
    if (shiftOrCtrl)
        return false;
    topLine_ = std::clamp(topLine_ - notches * linesPerNotch, 0, maxTopLine_);
    OnScrolled();
    Invalidate();
    return true;
}

bool Text_View::OnNavKey(int key, bool /*ctrl*/)
{
    const int last = LastLine();
    const int oldTop = topLine_;
    const int oldLine = curLine_;
    switch (key) {
    case kVkPrior:
        if (curLine_ > 0) {
            topLine_ = std::max(topLine_ - pageRows_, 0);
            curLine_ = std::max(curLine_ - pageRows_, 0);
        }
        break;
    case kVkNext:
        if (lineCount_ > 0) {
            if (curLine_ < last)
                curLine_ = std::min(curLine_ + pageRows_, last);
            if (topLine_ < maxTopLine_)
                topLine_ = std::min(topLine_ + pageRows_, maxTopLine_);
        }
        break;
    case kVkEnd:
        if (lineCount_ > 0 && curLine_ < last)
            curLine_ = last;
        break;
    case kVkHome:
        if (curLine_ > 0)
            curLine_ = 0;
        break;
    case kVkUp:
        if (curLine_ > 0)
            --curLine_;
        break;
    case kVkDown:
        if (lineCount_ > 0 && curLine_ < last)
            ++curLine_;
        break;
    default:
        break;
    }
    if (topLine_ == oldTop && curLine_ == oldLine)
        return false;
    // The cursor may have been off the page before the key, since scrolling does not take it
    // along.
    EnsureLineVisible();
    OnCursorMoved();
    Invalidate();
    return true;
}

void Text_View::EnsureLineVisible()
{
    if (curLine_ < topLine_)
        topLine_ = curLine_;
    else if (curLine_ >= topLine_ + pageRows_)
        topLine_ = curLine_ - pageRows_ + 1;
}

bool Text_View::TakeInvalidated()
{
    // Reading clears the flag, so one change is reported once.
    return std::exchange(invalidated_, false);
}

} // namespace views
