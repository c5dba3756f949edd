// Text_View: the vertical model every line-based debug view shares: a column
// of text rows of the fixed cell with a cursor line, its first visible line,
// the page, the vertical scroll bar, the wheel and the navigation keys.
// Derived views set the content (line count, an extra entry line, a header,
// a gap between rows), paint through Draw and hear of scrolls and cursor
// moves. Qt-free; LineViewArea shows it in a window.
#pragma once

#include "line_views/cell_metrics.h"
#include "line_views/display_list.h"
#include "line_views/scroll_bar_state.h"

#include <optional>

namespace views {

// Where a view's caret stands, in client pixels.
struct CaretRect {
    int x, y, width, height;
    bool operator==(const CaretRect&) const = default;
};

class Text_View {
public:
    static constexpr int kCaretWidth = 2;

    explicit Text_View(TextCellMetrics metrics) : metrics_(metrics) {}
    virtual ~Text_View() = default;
    Text_View(const Text_View&) = delete;
    Text_View& operator=(const Text_View&) = delete;

    // What the window hands on. Each answers whether it was handled; a
    // handled event may leave the view to be repainted (TakeInvalidated).
    // The client area is now `width` x `height` pixels; derived views
    // lay out their columns after the rows.
    virtual void Resize(int width, int height);
    virtual void VScroll(ScrollRequest request, int thumb = 0);
    // `notches` wheel steps, positive away from the user (up); not
    // handled with Shift or Ctrl held.
    bool Wheel(int notches, int linesPerNotch, bool shiftOrCtrl);
    // One of Page Up .. Down arrow (virtual_keys.h); false when it changed
    // nothing, so that the key goes on.
    virtual bool OnNavKey(int key, bool ctrl);
    // A left click at client pixels.
    virtual void Click(int /*x*/, int /*y*/) {}
    virtual void FocusChanged(bool /*focused*/) {}

    // What to paint: the derived view's rows.
    virtual void Draw(DisplayList& /*list*/) const {}
    // None while no caret shows.
    virtual std::optional<CaretRect> Caret() const { return std::nullopt; }
    virtual ScrollBarState VerticalBar() const;
    virtual bool HasHorizontalBar() const { return false; }
    virtual ScrollBarState HorizontalBar() const { return {}; }
    virtual void HScroll(ScrollRequest /*request*/, int /*thumb*/ = 0) {}
    // True once after something asked for the whole view to be repainted.
    bool TakeInvalidated();

    const TextCellMetrics& Metrics() const { return metrics_; }
    int LineCount() const { return lineCount_; }
    int TopLine() const { return topLine_; }
    int MaxTopLine() const { return maxTopLine_; }
    int CurLine() const { return curLine_; }
    int PageRows() const { return pageRows_; }
    int VisibleRows() const { return visibleRows_; }
    int VisibleCols() const { return visibleCols_; }
    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }
    // One row on screen: the cell plus the gap.
    int RowHeight() const { return metrics_.lineHeight + lineGap_; }

protected:
    // Recomputes the largest top line from the content and the page, clamps
    // the top line and updates the bar; after a change of the content.
    void UpdateVScroll();
    // Scrolls so that the cursor line is on the page (without clamping
    // against the largest top line).
    void EnsureLineVisible();
    virtual void OnScrolled() {}
    virtual void OnCursorMoved() {}
    void Invalidate() { invalidated_ = true; }
    int LastLine() const { return lineCount_ > 0 ? lineCount_ - 1 : 0; }

    TextCellMetrics metrics_;
    int lineCount_ = 0;
    bool extraLine_ = false; // an empty entry line after the last
    int lineGap_ = 0;        // pixels between two rows
    int headerRows_ = 0;     // rows at the top that are not content
    int topLine_ = 0;
    int maxTopLine_ = 0;
    int curLine_ = 0;
    int pageRows_ = 0;    // fully shown content rows, at least 1
    int visibleRows_ = 0; // rows shown, the last maybe in part
    int visibleCols_ = 0; // cells shown across, the last maybe in part

private:
    void MoveTopLine(int top);

    int clientWidth_ = 0;
    int clientHeight_ = 0;
    bool invalidated_ = false;
};

} // namespace views
