// Layout, scrolling, the caret and the go-to operations.
#include "editor/cmedit_view.h"

#include "editor/cmedit_doc.h"
#include "editor/display_columns.h"
#include "editor/line_marks.h"
#include "editor/output_pane.h"
#include "editor/view_environment.h"

#include <algorithm>

namespace editor {

namespace {

// Rounds up, so a strip that holds only part of a cell counts as one: 100 pixels in rows of 16
// give 7. Zero and negative values give 0. The divisor must be positive, which CharWidth and
// LineHeight ensure.
int CeilDiv(int value, int divisor)
{
    return value > 0 ? (value + divisor - 1) / divisor : 0;
}

} // namespace

CMEditView::CMEditView(CMEditDoc& document, ViewEnvironment& environment)
    : document_(document), environment_(environment), buffer_(document),
      marginWidth_(environment.SourceMarginWidth()), places_(document, environment.Keywords())
{
    buffer_.SetColouring(colouring_);
    // The document keeps a pointer to this view from here until the destructor takes it back, so
    // the document must outlive the view.
    document_.AddObserver(this);
}

CMEditView::~CMEditView()
{
    document_.RemoveObserver(this);
}

int CMEditView::CharWidth() const
{
    // At least 1, because Layout divides by it.
    return std::max(1, environment_.cell.width);
}

int CMEditView::LineHeight() const
{
    return std::max(1, environment_.cell.height);
}

void CMEditView::Reset()
{
    buffer_.ClearSelection();
    buffer_.SetCaret({0, 0});
    stickyColumn_ = 0;
    firstLine_ = 0;
    firstColumn_ = 0;
    tipWord_ = kNoTip;
    captured_ = clickPending_ = false;
    autoScroll_ = 0;
}

int CMEditView::LastLine() const
{
    return std::max(0, document_.LineCount() - 1);
}

std::string_view CMEditView::LineText(int line) const
{
    // An out-of-range line is read as the nearest existing one, and an empty document gives empty
    // text, so callers need not check the line first.
    return document_.LineCount() > 0 ? document_.LineText(std::clamp(line, 0, LastLine())) : std::string_view();
}

void CMEditView::OnTextReplaced()
{
    // The saved places are byte offsets into the text that has just gone.
    places_.Clear();
    Reset();
}

void CMEditView::OnLinesChanged(const LineSpanChange&)
{
    firstLine_ = std::min(firstLine_, LastLine()); // lines went away below it
}

void CMEditView::Layout(int width, int height)
{
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    const int textWidth = std::max(0, width_ - marginWidth_);
    // The visible counts include a cell cut off at the edge, the full counts only whole ones: 100
    // pixels of text at 8 per character make 13 visible and 12 full columns.
    visibleColumns_ = CeilDiv(textWidth, CharWidth());
    fullColumns_ = textWidth / CharWidth();
    visibleLines_ = CeilDiv(height_, LineHeight());
    // Never 0: BringCaretIntoView would otherwise put the first line one past the caret. The full
    // columns may be 0, and are tested for there.
    fullLines_ = std::max(1, height_ / LineHeight());
    firstLine_ = std::min(firstLine_, LastLine());
}

int CMEditView::VerticalScale() const
{
    const int lines = document_.LineCount();
    // Keeps scaled line positions below 32768. With 100000 lines the scale is 3 + 1 = 4, so the
    // last line is at position 24999.
    return lines < 32768 ? 1 : (lines >> 15) + 1;
}

ScrollBarModel CMEditView::VerticalBar() const
{
    const int scale = VerticalScale();
    // Only the scrollable part is scaled; the page is added back unscaled because a scroll bar's
    // thumb stops a page short of the end. With 1000 lines and 40 full ones this gives 960 + 39 =
    // 999.
    return {(document_.LineCount() - fullLines_) / scale + fullLines_ - 1, fullLines_, firstLine_ / scale};
}

ScrollBarModel CMEditView::HorizontalBar() const
{
    return {kLastFirstColumn, fullColumns_, firstColumn_};
}

void CMEditView::SetFirstLine(int line)
{
    firstLine_ = std::clamp(line, 0, LastLine());
}

bool CMEditView::VScroll(int code, int position)
{
    const int before = firstLine_;
    int line = firstLine_;
    switch (code) {
    case kLineUp: line -= 1; break;
    case kLineDown: line += 1; break;
    // One line of the old page stays in view: 40 full lines page by 39.
    case kPageUp: line -= fullLines_ - 1; break;
    case kPageDown: line += fullLines_ - 1; break;
    case kThumbPosition:
    case kThumbTrack: line = position * VerticalScale(); break;
    case kTop: line = 0; break;
    case kBottom: line = LastLine(); break;
    case kSetPosition: line = position; break;
    default: return false;
    }
    SetFirstLine(line);
    return firstLine_ != before;
}

bool CMEditView::HScroll(int code, int position)
{
    const int before = firstColumn_;
    int column = firstColumn_;
    switch (code) {
    case kLineUp: column -= 1; break;
    case kLineDown: column += 1; break;
    // Multiplied before dividing, to page by three quarters of the width: 80 columns move by 60.
    case kPageUp: column -= 3 * fullColumns_ / 4; break;
    case kPageDown: column += 3 * fullColumns_ / 4; break;
    case kThumbPosition:
    case kThumbTrack:
    case kSetPosition: column = position; break;
    case kTop: column = 0; break;
    case kBottom: column = kLastFirstColumn; break;
    default: return false;
    }
    firstColumn_ = std::clamp(column, 0, kLastFirstColumn);
    return firstColumn_ != before;
}

bool CMEditView::Wheel(int notches, int linesPerNotch, bool shift, bool ctrl)
{
    if (shift || ctrl)
        return false;
    const int before = firstLine_;
    SetFirstLine(firstLine_ - notches * linesPerNotch);
    return firstLine_ != before;
}

// A long line is walked from its saved place before the column.
int CMEditView::DisplayColumn(int line, int byteColumn) const
{
    const std::string_view text = LineText(line);
    if (!LinePlaces::IsLong(text))
        return DisplayColumnOf(text, byteColumn, document_.TabSize(), document_.LineEncoding(line));
    // The clamp serves only the lookup. The unclamped column goes on below, so that bytes past the
    // text still count towards the result.
    const LinePlace place = places_.AtByte(line, std::min(byteColumn, static_cast<int>(text.size())));
    return DisplayColumnOf(text.substr(static_cast<size_t>(place.byte)), byteColumn - place.byte,
                           document_.TabSize(), document_.LineEncoding(line), place.column);
}

int CMEditView::ByteAt(int line, int column, Snap snap) const
{
    const std::string_view text = LineText(line);
    if (!LinePlaces::IsLong(text))
        return ByteColumnAt(text, column, document_.TabSize(), document_.LineEncoding(line), snap);
    const LinePlace place = places_.AtColumn(line, column);
    // The column passed is the line's, but the byte returned counts from the place, so the place's
    // byte is added back.
    return place.byte + ByteColumnAt(text.substr(static_cast<size_t>(place.byte)), column, document_.TabSize(),
                                     document_.LineEncoding(line), snap, place.column);
}

int CMEditView::LineWidth(int line) const
{
    return DisplayColumn(line, static_cast<int>(LineText(line).size()));
}

CellPosition CMEditView::Caret() const
{
    const TextPosition caret = buffer_.Caret();
    // Walking the line is repeated only when the caret has moved or the document's revision has
    // changed.
    if (caret != caretColumn_.at || document_.Revision() != caretColumn_.revision)
        caretColumn_ = {caret, document_.Revision(), DisplayColumn(caret.line, caret.column)};
    return {caret.line, caretColumn_.column};
}

TextPosition CMEditView::TextAt(CellPosition cell, bool snapRight) const
{
    const int line = std::clamp(cell.line, 0, LastLine());
    return {line, ByteAt(line, std::max(0, cell.column), snapRight ? Snap::Right : Snap::Left)};
}

void CMEditView::SetCaretCell(CellPosition cell, bool vertical)
{
    buffer_.SetCaret(TextAt(cell));
    // Read back from the caret, not taken from the cell, since the position may have snapped or
    // stopped at the line's end.
    if (!vertical)
        stickyColumn_ = Caret().column;
}

void CMEditView::PlaceCaret(CellPosition cell)
{
    buffer_.ClearSelection();
    SetCaretCell(cell, false);
}

void CMEditView::MoveVertically(int line)
{
    buffer_.SetCaret(TextAt({std::clamp(line, 0, LastLine()), stickyColumn_}));
}

bool CMEditView::CaretInView() const
{
    const CellPosition caret = Caret();
    return caret.line >= firstLine_ && caret.line < firstLine_ + visibleLines_ && caret.column >= firstColumn_ &&
           caret.column < firstColumn_ + visibleColumns_;
}

void CMEditView::BringCaretIntoView()
{
    const CellPosition caret = Caret();
    if (caret.line < firstLine_)
        firstLine_ = caret.line;
    else if (caret.line >= firstLine_ + fullLines_)
        firstLine_ = caret.line - fullLines_ + 1;
    // With no full column the right-hand test below would hold for a caret at the first column
    // too. The lines are already scrolled by now.
    if (fullColumns_ == 0)
        return; // not laid out yet
    if (caret.column < firstColumn_)
        firstColumn_ = std::max(0, caret.column - fullColumns_ / 4);
    else if (caret.column >= firstColumn_ + fullColumns_)
        firstColumn_ = std::max(0, caret.column - 3 * fullColumns_ / 4);
}

void CMEditView::CentreLine(int line)
{
    if (line < firstLine_ || line >= firstLine_ + fullLines_)
        SetFirstLine(line - fullLines_ / 2);
}

void CMEditView::NormaliseSelection()
{
    if (!buffer_.HasSelection())
        buffer_.ClearSelection();
}

void CMEditView::SelectAll()
{
    buffer_.SetSelection({LastLine(), 0}, {0, 0}, true);
    stickyColumn_ = 0;
    BringCaretIntoView();
}

void CMEditView::ServeOutputPane(OutputPane& pane)
{
    // Only the pointer is kept, so the pane must stay alive while the view can still step through
    // messages. The new margin counts from the next Layout.
    pane_ = &pane;
    editable_ = false;
    colouring_ = false;
    marginWidth_ = 0;
    buffer_.SetColouring(false);
}

void CMEditView::NextMessage()
{
    if (pane_)
        if (const std::optional<int> line = pane_->NextMessage())
            GoToLine(*line + 1);
}

void CMEditView::PrevMessage()
{
    if (pane_)
        if (const std::optional<int> line = pane_->PrevMessage())
            GoToLine(*line + 1);
}

void CMEditView::SelectMatch(TextRange match, bool centre)
{
    buffer_.SetSelection(match.start, match.end);
    stickyColumn_ = Caret().column;
    if (centre)
        CentreLine(match.end.line);
    // Comes after the centring: done first, it would bring the line just inside the edge and
    // CentreLine would then find nothing to do.
    BringCaretIntoView();
    // The search dialog has the keys, not the view: the status bar follows
    // the match all the same.
    const CellPosition caret = Caret();
    environment_.Frame().ShowCaretPosition(caret.column, caret.line);
}

void CMEditView::ScrollToEnd() { GoToLine(document_.LineCount()); }

void CMEditView::GoToLine(int line)
{
    if (line <= 0 || document_.LineCount() == 0)
        return;
    buffer_.ClearSelection();
    // `line` is 1-based and stops at the last line: 25 in a document of 10 lines gives index 9.
    buffer_.SetCaret({std::min(line, document_.LineCount()) - 1, 0});
    stickyColumn_ = 0;
    BringCaretIntoView();
}

void CMEditView::GoToLineNumber(int number)
{
    int found = -1;
    document_.Lines().ForEachLine([&](int index, const EditLine& line) {
        // Compares the number stored with the line, not its index; the first match wins. Without a
        // match, caret and selection stay as they were.
        if (found < 0 && line.number == number)
            found = index;
    });
    if (found < 0)
        return;
    buffer_.ClearSelection();
    buffer_.SetCaret({found, 0});
    stickyColumn_ = 0;
    CentreLine(found);
    BringCaretIntoView();
}

void CMEditView::GoToMarkedLine(int defaultLine, int query)
{
    const int marked = FindMarkedLine(document_, query);
    // The marked line is 0-based and GoToLine counts from 1; `defaultLine` is already 1-based, and
    // 0 or less moves nothing.
    GoToLine(marked >= 0 ? marked + 1 : defaultLine);
}

void CMEditView::ShowStatement(int line, int column, int /*endColumn*/)
{
    statement_ = {line, column};
    buffer_.ClearSelection();
    SetCaretCell({line - 1, column - 1}, false);
    const CellPosition caret = Caret();
    // Uses the caret's line, which TextAt has clamped, since the given one may lie past the
    // document's end.
    CentreLine(caret.line);
    if (caret.column < firstColumn_ || caret.column >= firstColumn_ + fullColumns_)
        firstColumn_ = std::clamp(caret.column - fullColumns_ / 2, 0, kLastFirstColumn);
    statementShown_ = true;
}

} // namespace editor
