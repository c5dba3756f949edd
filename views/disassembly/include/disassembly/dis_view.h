// DisView: the disassembly listing as a scrolling view: one row per listing
// line after a margin for the program counter's arrow and the breakpoint
// glyphs, a character cursor with its caret, both scroll bars (the vertical
// one in units of several lines for long listings), the navigation keys and
// the code-words column. Qt-free; DisViewWindow shows it.
#pragma once

#include "disassembly/disassembly_listing.h"
#include "line_views/text_view.h"

#include "assembler/code_record.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace views {

class DisassemblyProgram;
class LayoutArchive;

// A margin icon (editor margin icon id) on the row at y.
struct ListingIcon {
    int y;
    int icon;
    bool operator==(const ListingIcon&) const = default;
};

class DisView : public Text_View {
public:
    // Characters across: the horizontal scroll range.
    static constexpr int kLineWidth = 1024;
    // Vertical scroll bar positions before they count several lines.
    static constexpr int kScrollUnits = 32768;

    // The program outlives the view.
    DisView(TextCellMetrics metrics, const DisassemblyProgram& program);

    // SetDisassemblyView with this view: the listing anew, scrolled to the
    // program counter.
    void AttachListing();
    void FreeListing();
    bool ListingBuilt() const { return listing_.Built(); }
    const DisassemblyListing& Listing() const { return listing_; }
    // The cursor to the first instruction at or above the address, on the
    // page.
    void ScrollToAddress(std::uint32_t address);
    void ScrollToProgramCounter();

    int CodeWordsMode() const { return codeWordsMode_; }
    void ToggleCodeWords();
    // In the debugging layout the code-words mode as one 32-bit value; a
    // loaded mode becomes 0 or 2. Nothing otherwise.
    bool ExchangeLayout(LayoutArchive& archive, bool debugLayout);

    // The source position of the line at the cursor: a source line's own,
    // an instruction's address's; none for the other kinds.
    std::optional<assembler::CodeRecord> SourceAtCursor() const;
    // The source position of the program counter (Show Next Statement).
    assembler::CodeRecord ProgramRecordAtPc() const;
    // The text of a listing line as painted, before the horizontal offset.
    std::string LineText(int index) const;
    // The icons of the rows shown.
    std::vector<ListingIcon> Icons() const;
    int MarginWidth() const { return metrics_.charWidth * 14 / 5; }
    int ScrollScale() const { return scale_; }
    int CursorColumn() const { return curCol_; }
    int HorizontalOffset() const { return hOffset_; }

    // Text_View
    void Resize(int width, int height) override;
    ScrollBarState VerticalBar() const override;
    void VScroll(ScrollRequest request, int thumb = 0) override;
    bool OnNavKey(int key, bool ctrl) override;
    void Click(int x, int y) override;
    void FocusChanged(bool focused) override;
    void Draw(DisplayList& list) const override;
    std::optional<CaretRect> Caret() const override;
    bool HasHorizontalBar() const override { return true; }
    ScrollBarState HorizontalBar() const override;
    void HScroll(ScrollRequest request, int thumb = 0) override;

private:
    // The listing is painted: the last build succeeded and it has lines.
    bool Shows() const;
    void SetLineCount();
    int MaxHOffset() const;
    // Scrolls across so that the cursor column is shown; true when it scrolled.
    bool EnsureColumnVisible();
    void SetTop(int top);

    const DisassemblyProgram& program_;
    DisassemblyListing listing_;
    int scale_ = 1;
    int pageCols_ = 1;
    int hOffset_ = 0;
    int curCol_ = 0;
    bool hasFocus_ = false;
    int codeWordsMode_ = 2;
};

} // namespace views
