/*
 * Turns a listing built from the program into painted rows, margin icons, a caret and scroll bar
 * states. AttachListing builds the listing, then recounts its lines and puts the cursor on the
 * program counter's instruction. Keys, clicks and scroll requests change only the cursor
 * (curLine_, curCol_) and the scroll position (topLine_, hOffset_), which Draw, Icons and Caret
 * read back. Row texts are not stored but made anew at each Draw, so a code-words toggle needs
 * just a repaint.
 */
#include "disassembly/dis_view.h"

#include "disassembly/disassembly_program.h"
#include "disassembly/listing_text.h"

#include "bars/layout_archive.h"
#include "editor/margin_icons.h"
#include "line_views/virtual_keys.h"

#include <algorithm>
#include <utility>

namespace views {

namespace {

// The editor's margin brush.
constexpr Colour kMarginColour = Colour::Of(240, 240, 240);

} // namespace

DisView::DisView(TextCellMetrics metrics, const DisassemblyProgram& program) : Text_View(metrics), program_(program)
{
}

// The build state is asked on each call, so a listing still held goes blank, margin and icons
// included, while the last build counts as failed.
bool DisView::Shows() const { return program_.BuildSucceeded() && !listing_.Lines().empty(); }

void DisView::AttachListing()
{
    listing_.Build(program_);
    ScrollToProgramCounter();
}

void DisView::FreeListing()
{
    listing_.Free();
    curLine_ = 0;
    topLine_ = 0;
    SetLineCount();
    Invalidate();
}

void DisView::SetLineCount()
{
    lineCount_ = static_cast<int>(listing_.Lines().size());
    const int last = std::max(lineCount_ - 1, 0);
    // Lines per scroll bar position, 1 while the last index is below kScrollUnits. For 100000
    // lines it is 99999 / 32768 + 1 = 4.
    scale_ = last >= kScrollUnits ? last / kScrollUnits + 1 : 1;
    UpdateVScroll();
}

void DisView::ScrollToProgramCounter() { ScrollToAddress(program_.ProgramCounter()); }

void DisView::ScrollToAddress(std::uint32_t address)
{
    // The cursor takes the first column shown, so the jump needs no scrolling across.
    curCol_ = hOffset_;
    // AttachListing comes here right after a build, so the count and scale must be renewed before
    // the scroll position is worked out.
    SetLineCount();
    curLine_ = listing_.InstructionLineAt(address);
    if (!(pageRows_ > 0 && curLine_ >= topLine_ && curLine_ < topLine_ + pageRows_)) {
        topLine_ = std::clamp(curLine_ - 1, 0, maxTopLine_);
        OnScrolled();
    }
    Invalidate();
}

void DisView::ToggleCodeWords()
{
    codeWordsMode_ = codeWordsMode_ == kCodeWordsHidden ? kCodeWordsShown : kCodeWordsHidden;
    Invalidate();
}

bool DisView::ExchangeLayout(LayoutArchive& archive, bool debugLayout)
{
    // Outside the debugging layout no value enters or leaves the archive, and that counts as
    // success.
    if (!debugLayout)
        return true;
    std::int32_t mode = codeWordsMode_;
    if (!archive.Exchange(mode))
        return false;
    if (!archive.IsStoring()) {
        // Any loaded value but 0 means shown, so a 1 becomes 2; storing leaves the mode as it was.
        codeWordsMode_ = mode == kCodeWordsHidden ? kCodeWordsHidden : kCodeWordsShown;
        Invalidate();
    }
    return true;
}

std::optional<assembler::CodeRecord> DisView::SourceAtCursor() const
{
    const std::vector<ListingLine>& lines = listing_.Lines();
    if (curLine_ < 0 || static_cast<size_t>(curLine_) >= lines.size())
        return std::nullopt;
    const ListingLine& line = lines[static_cast<size_t>(curLine_)];
    if (line.kind == ListingKind::kInstruction)
        return program_.RecordAt(line.value);
    if (line.kind != ListingKind::kSource)
        return std::nullopt;
    assembler::CodeRecord record;
    record.file = line.aux;
    record.line = line.value;
    return record;
}

assembler::CodeRecord DisView::ProgramRecordAtPc() const { return program_.RecordAt(program_.ProgramCounter()); }

std::string DisView::LineText(int index) const
{
    return ListingLineText(listing_.Lines().at(static_cast<size_t>(index)), listing_, program_, codeWordsMode_);
}

std::vector<ListingIcon> DisView::Icons() const
{
    std::vector<ListingIcon> icons;
    if (!Shows())
        return icons;
    const std::vector<ListingLine>& lines = listing_.Lines();
    const std::uint32_t pc = program_.ProgramCounter();
    for (int row = 0; row < visibleRows_ && static_cast<size_t>(topLine_ + row) < lines.size(); ++row) {
        const ListingLine& line = lines[static_cast<size_t>(topLine_ + row)];
        int icon = 0;
        // The arrow needs the instruction's first address to equal the program counter; a counter
        // on a later word of it marks no row. Source rows carry only breakpoint glyphs, and 0
        // means no icon.
        if (line.kind == ListingKind::kSource)
            icon = program_.BreakpointGlyphAt(line.aux, static_cast<int>(line.value));
        else if (line.kind == ListingKind::kInstruction && line.value == pc)
            icon = editor::kIconProgramCounter;
        if (icon != 0)
            icons.push_back({row * RowHeight(), icon});
    }
    return icons;
}

void DisView::Resize(int width, int height)
{
    Text_View::Resize(width, height);
    if (width <= 0 || height <= 0)
        return;
    pageCols_ = std::max(width / metrics_.charWidth, 1);
    // A wider window lowers the largest offset: going from 80 to 100 columns takes it from 944 to
    // 924, so an offset at the old end must move back.
    hOffset_ = std::clamp(hOffset_, 0, MaxHOffset());
}

ScrollBarState DisView::VerticalBar() const
{
    // Rounded up, so that the thumb's end reaches the last page.
    const int span = std::max(lineCount_ - pageRows_, 0);
    const int units = (span + scale_ - 1) / scale_;
    const int position = topLine_ >= maxTopLine_ ? units : topLine_ / scale_;
    return {0, units + pageRows_ - 1, pageRows_, position};
}

void DisView::SetTop(int top)
{
    top = std::clamp(top, 0, maxTopLine_);
    if (top == topLine_)
        return;
    topLine_ = top;
    OnScrolled();
    Invalidate();
}

void DisView::VScroll(ScrollRequest request, int thumb)
{
    // Paging keeps one line of the old page in sight: 40 rows move by 39. The cursor stays on its
    // line and may leave the page.
    const int step = pageRows_ - 1;
    switch (request) {
    case ScrollRequest::LineUp: SetTop(topLine_ - 1); break;
    case ScrollRequest::LineDown: SetTop(topLine_ + 1); break;
    case ScrollRequest::PageUp: SetTop(topLine_ - step); break;
    case ScrollRequest::PageDown: SetTop(topLine_ + step); break;
    case ScrollRequest::Thumb: SetTop(thumb * scale_); break;
    case ScrollRequest::Top: SetTop(0); break;
    case ScrollRequest::Bottom: SetTop(maxTopLine_); break;
    case ScrollRequest::EndScroll: break;
    }
}

int DisView::MaxHOffset() const { return std::max(kLineWidth - pageCols_, 0); }

ScrollBarState DisView::HorizontalBar() const { return {0, kLineWidth - 1, pageCols_, hOffset_}; }

void DisView::HScroll(ScrollRequest request, int thumb)
{
    int offset = hOffset_;
    switch (request) {
    case ScrollRequest::LineUp: offset -= 1; break;
    case ScrollRequest::LineDown: offset += 1; break;
    case ScrollRequest::PageUp: offset -= pageCols_ * 3 / 4; break;
    case ScrollRequest::PageDown: offset += pageCols_ * 3 / 4; break;
    case ScrollRequest::Thumb: offset = thumb; break;
    case ScrollRequest::Top: offset = 0; break;
    case ScrollRequest::Bottom: offset = MaxHOffset(); break;
    case ScrollRequest::EndScroll: break;
    }
    offset = std::clamp(offset, 0, MaxHOffset());
    if (offset == hOffset_)
        return;
    hOffset_ = offset;
    Invalidate();
}

// Scrolls by the least that shows the column: with 80 columns at offset 0, column 80 gives offset
// 1. It asks for no repaint; OnNavKey does that by comparing offsets.
bool DisView::EnsureColumnVisible()
{
    int offset = hOffset_;
    if (curCol_ < offset)
        offset = curCol_;
    else if (curCol_ >= offset + pageCols_)
        offset = curCol_ - pageCols_ + 1;
    offset = std::clamp(offset, 0, MaxHOffset());
    const bool scrolled = offset != hOffset_;
    hOffset_ = offset;
    return scrolled;
}

bool DisView::OnNavKey(int key, bool ctrl)
{
    const int last = LastLine();
    const int step = pageRows_ - 1;
    const int oldTop = topLine_;
    const int oldLine = curLine_;
    const int oldCol = curCol_;
    const int oldOffset = hOffset_;
    const auto outsidePage = [this] { return curLine_ < topLine_ || curLine_ >= topLine_ + pageRows_; };
    switch (key) {
    case kVkPrior:
        topLine_ = std::max(topLine_ - step, 0);
        curLine_ = std::max(curLine_ - step, 0);
        // The cursor can start off the page after scroll bar use; the page then follows it, with
        // the cursor on the first row.
        if (outsidePage())
            topLine_ = curLine_;
        break;
    case kVkNext:
        // The outer max matters for a listing shorter than the page: 10 lines on 40 rows would
        // give -30.
        topLine_ = std::max(std::min(topLine_ + step, lineCount_ - pageRows_), 0);
        curLine_ = std::min(curLine_ + step, last);
        if (outsidePage())
            topLine_ = std::max(curLine_ - pageRows_ + 1, 0);
        break;
    case kVkEnd:
        if (ctrl) {
            curLine_ = last;
            EnsureLineVisible();
        }
        // End goes to the column limit of 1024, whatever the length of the line's text.
        curCol_ = kLineWidth;
        EnsureColumnVisible();
        break;
    case kVkHome:
        if (ctrl) {
            curLine_ = 0;
            topLine_ = 0;
        }
        curCol_ = 0;
        hOffset_ = 0;
        break;
    case kVkLeft:
        curCol_ = std::max(curCol_ - 1, 0);
        EnsureColumnVisible();
        break;
    case kVkRight:
        curCol_ = std::min(curCol_ + 1, kLineWidth);
        EnsureColumnVisible();
        break;
    case kVkUp:
        curLine_ = std::max(curLine_ - 1, 0);
        EnsureLineVisible();
        break;
    case kVkDown:
        curLine_ = std::min(curLine_ + 1, last);
        EnsureLineVisible();
        break;
    default: return false;
    }
    const bool scrolled = topLine_ != oldTop || hOffset_ != oldOffset;
    // A cursor move without scrolling asks for no repaint here but still returns true. False means
    // that nothing moved or the key is not handled.
    if (scrolled || key == kVkPrior || key == kVkNext)
        Invalidate();
    return scrolled || curLine_ != oldLine || curCol_ != oldCol;
}

void DisView::Click(int x, int y)
{
    if (y >= 0)
        curLine_ = std::min(topLine_ + y / RowHeight(), LastLine());
    // A click in the margin picks the first column shown. With 8-pixel characters the margin is
    // 22, so x = 100 at offset 5 gives (100 - 22) / 8 + 5 = column 14.
    if (x >= 0)
        curCol_ = hOffset_ + (x >= MarginWidth() ? (x - MarginWidth()) / metrics_.charWidth : 0);
}

void DisView::FocusChanged(bool focused) { hasFocus_ = focused; }

std::optional<CaretRect> DisView::Caret() const
{
    const int row = curLine_ - topLine_;
    const int column = curCol_ - hOffset_;
    if (!hasFocus_ || row < 0 || row >= pageRows_ || column < 0 || column >= pageCols_)
        return std::nullopt;
    return CaretRect{MarginWidth() + column * metrics_.charWidth, row * RowHeight(), kCaretWidth,
                     metrics_.lineHeight};
}

void DisView::Draw(DisplayList& list) const
{
    if (!Shows())
        return;
    list.Fill(0, 0, MarginWidth(), ClientHeight(), kMarginColour);
    const int count = static_cast<int>(listing_.Lines().size());
    for (int row = 0; row < visibleRows_ && topLine_ + row < count; ++row) {
        const std::string text = LineText(topLine_ + row);
        // Nothing of such a line is left to show, and substr would throw for an offset past the
        // text's end.
        if (static_cast<int>(text.size()) <= hOffset_)
            continue;
        const ListingKind kind = listing_.Lines()[static_cast<size_t>(topLine_ + row)].kind;
        std::string shown = text.substr(static_cast<size_t>(hOffset_), static_cast<size_t>(visibleCols_));
        list.Text(MarginWidth(), row * RowHeight(), std::move(shown), ListingLineColour(kind));
    }
}

} // namespace views
