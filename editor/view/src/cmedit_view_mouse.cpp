// The mouse over a view: the caret from a point, selecting with the button
// held (by whole lines from the margin), scrolling at the edges, the word
// of a double-click, and the symbol tip.
#include "editor/cmedit_view.h"

#include "editor/cmedit_doc.h"
#include "editor/display_columns.h"
#include "editor/output_pane.h"
#include "editor/view_environment.h"
#include "editor/view_words.h"

#include <algorithm>

namespace editor {

namespace {

constexpr int kSlowScrollMs = 150;
constexpr int kFastScrollMs = 30;

// Rounds down where plain division rounds towards zero, so a point just above or left of the text
// doesn't fall into cell 0. With a divisor of 16, -1 and -16 give -1, and -17 gives -2. The
// divisor must be positive.
int FloorDiv(int value, int divisor)
{
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

} // namespace

// Always answers with a position inside the text: a point above goes to the first line, one below
// to the end of the last line. It may change firstColumn_ on the way, so even a mere query can
// scroll the view sideways.
TextPosition CMEditView::CaretFromPoint(int x, int y, bool& inMargin)
{
    inMargin = x < marginWidth_;
    const int line = firstLine_ + FloorDiv(y, LineHeight());
    if (line > LastLine() && !inMargin)
        return {LastLine(), static_cast<int>(LineText(LastLine()).size())};
    const int clamped = std::clamp(line, 0, LastLine());
    if (inMargin) {
        firstColumn_ = 0;
        return {clamped, 0};
    }
    const std::string_view text = LineText(clamped);
    const int column = firstColumn_ + FloorDiv(x - marginWidth_, CharWidth());
    const int byte = ByteAt(clamped, column, Snap::Left);
    if (byte == static_cast<int>(text.size())) {
        // If the whole line lies left of the view, scroll back until its end shows. With its end
        // at 40, 80 full columns and first column 100, the new first column is 40 - 20 = 20.
        const int end = LineWidth(clamped);
        if (end < firstColumn_)
            firstColumn_ = std::max(0, end - fullColumns_ / 4);
    }
    return {clamped, byte};
}

bool CMEditView::InSelection(TextPosition position) const
{
    if (!buffer_.HasSelection())
        return false;
    const TextRange range = buffer_.SelectionRange();
    // The end is exclusive, so a press right behind the selection starts a new one instead of a
    // drag.
    return position >= range.start && position < range.end;
}

// A press inside the selection leaves it as it is and answers StartDrag without setting captured_.
// Any other press in a focused view sets a selection and begins the capture that ButtonMove and
// AutoScrollTick rely on until ButtonUp.
PressResult CMEditView::ButtonDown(int x, int y, bool shift, bool focused)
{
    if (!focused)
        return PressResult::Ignored;
    clickPending_ = true;
    bool inMargin = false;
    const TextPosition at = CaretFromPoint(x, y, inMargin);
    if (InSelection(at))
        return PressResult::StartDrag;
    const TextPosition anchor = shift ? buffer_.Anchor() : at;
    buffer_.SetSelection(anchor, at, inMargin);
    NormaliseSelection();
    stickyColumn_ = Caret().column;
    captured_ = true;
    lineModeDrag_ = inMargin;
    keptX_ = x;
    autoScroll_ = 0;
    return PressResult::Captured;
}

void CMEditView::PlaceCaretAtPoint(int x, int y)
{
    bool inMargin = false;
    const TextPosition at = CaretFromPoint(x, y, inMargin);
    // Uses the mode chosen at the press, so a drag begun in the margin keeps selecting whole lines
    // after it leaves the margin.
    buffer_.SetSelection(buffer_.Anchor(), at, lineModeDrag_);
    NormaliseSelection();
    stickyColumn_ = Caret().column;
}

// Returns the scroll interval in milliseconds, or 0 for no scrolling. Near an edge only the
// direction is set, and AutoScrollTick moves the caret. With a line height of 16, y = 7 scrolls up
// slowly and y = -9 fast.
int CMEditView::ButtonMove(int x, int y)
{
    if (!captured_)
        return 0;
    keptX_ = x;
    const int half = LineHeight() / 2;
    if (y < half || y > height_ - half) {
        autoScroll_ = y < half ? -1 : 1;
        const bool farOut = y < -half || y > height_ + half;
        return farOut ? kFastScrollMs : kSlowScrollMs;
    }
    autoScroll_ = 0;
    PlaceCaretAtPoint(x, y);
    // The caret has landed on the row just below the last full line, so one line of scrolling
    // brings it fully into view.
    if (clickPending_ && buffer_.Caret().line - firstLine_ == fullLines_)
        SetFirstLine(firstLine_ + 1);
    return 0;
}

void CMEditView::AutoScrollTick()
{
    if (autoScroll_ == 0)
        return;
    VScroll(autoScroll_ < 0 ? kLineUp : kLineDown);
    // The selection follows at the last known x, at the top row or the row just below the full
    // lines. A drag and drop has no capture, so there the view only scrolls.
    if (captured_)
        PlaceCaretAtPoint(keptX_, autoScroll_ < 0 ? 0 : fullLines_ * LineHeight());
}

void CMEditView::ButtonUp()
{
    captured_ = false;
    clickPending_ = false;
    autoScroll_ = 0;
}

void CMEditView::DoubleClick(int x, int y)
{
    // Ends the capture begun by the press, so that later moves don't alter the selection made
    // here.
    captured_ = false;
    autoScroll_ = 0;
    bool inMargin = false;
    if (pane_) {
        if (!pane_->HasGoTo())
            return;
        const TextPosition at = CaretFromPoint(x, y, inMargin);
        buffer_.ClearSelection();
        buffer_.SetCaret(pane_->ChooseLine(at.line) ? TextPosition{at.line, 0} : at);
        stickyColumn_ = Caret().column;
        return;
    }
    if (!colouring_ || buffer_.LineMode())
        return;
    const TextPosition at = CaretFromPoint(x, y, inMargin);
    if (inMargin)
        return;
    if (const std::optional<ByteSpan> word = WordAt(LineText(at.line), at.column, document_.LineEncoding(at.line))) {
        buffer_.SetSelection({at.line, word->start}, {at.line, word->end});
        stickyColumn_ = Caret().column;
    }
}

Pointer CMEditView::PointerAt(int x, int /*y*/) const
{
    if ((marginWidth_ > 0 && x < marginWidth_) || (captured_ && lineModeDrag_))
        return Pointer::Arrow;
    return Pointer::IBeam;
}

TextPosition CMEditView::DropPositionAt(int x, int y)
{
    bool inMargin = false;
    return CaretFromPoint(x, y, inMargin);
}

int CMEditView::DragScrollAt(int y)
{
    const int half = LineHeight() / 2;
    autoScroll_ = y < half ? -1 : y > height_ - half ? 1 : 0;
    return autoScroll_ == 0 ? 0 : kSlowScrollMs;
}

// tipWord_ holds the key of the word on show when it is 0 or more; the other states are negative.
// Suppression lasts until the next Hover.
TipAction CMEditView::SuppressTip()
{
    const bool shown = tipWord_ >= 0;
    tipWord_ = kTipSuppressed;
    return TipAction{shown ? TipAction::Hide : TipAction::Keep, {}};
}

TipAction CMEditView::Hover(int x, int y, bool shift, bool inside)
{
    if (tipWord_ == kTipSuppressed)
        tipWord_ = kNoTip;
    auto hide = [this] {
        const bool shown = tipWord_ >= 0;
        tipWord_ = kNoTip;
        return TipAction{shown ? TipAction::Hide : TipAction::Keep, {}};
    };
    if (!colouring_ || shift || !inside || x < marginWidth_ || y < 0 || document_.LineCount() == 0)
        return hide();
    const int line = firstLine_ + y / LineHeight();
    if (line > LastLine())
        return hide();
    const std::string_view text = LineText(line);
    const int column = firstColumn_ + (x - marginWidth_) / CharWidth();
    // ByteAt would snap a point behind the text to the line's end, so it has to be turned away
    // first.
    if (column >= LineWidth(line))
        return hide();
    const int byte = ByteAt(line, column, Snap::Left);
    const std::optional<ByteSpan> word = WordAt(text, byte, document_.LineEncoding(line));
    if (!word)
        return hide();
    const int endColumn = DisplayColumn(line, word->end);
    const int64_t key = static_cast<int64_t>(line) << 16 | endColumn;
    if (key == tipWord_)
        return {};
    std::string tip = environment_.Debugger().DescribeSymbolAtCursor(std::string_view(text).substr(static_cast<size_t>(word->start)),
                                                                     document_.PathName(), line);
    if (tip.empty())
        return hide();
    tipWord_ = key;
    return {TipAction::Show, std::move(tip), XOfColumn(endColumn), YOfLine(line) + LineHeight() * 3 / 2};
}

} // namespace editor
