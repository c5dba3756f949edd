// Text2_View: a line view whose lines are a fixed column area (an address)
// followed by cells of equal width scrolled across in whole cells, with a
// character cursor column, its caret, cursor placing by click and the focus.
// Columns count characters from the line's left edge, the fixed area
// included; each cell begins with a separator. Qt-free.
#pragma once

#include "line_views/text_view.h"

namespace views {

class Text2_View : public Text_View {
public:
    // `fixedCols` characters never scroll; a cell is `unitChars` (> 0)
    // characters wide, its separator included.
    Text2_View(TextCellMetrics metrics, int fixedCols, int unitChars);

    bool OnNavKey(int key, bool ctrl) override;
    // Puts the cursor on the clicked cell; the line is not limited to the
    // content.
    void Click(int x, int y) override;
    void FocusChanged(bool focused) override;
    std::optional<CaretRect> Caret() const override { return caret_; }
    bool HasHorizontalBar() const override { return true; }
    ScrollBarState HorizontalBar() const override;
    void HScroll(ScrollRequest request, int thumb = 0) override;

    int CurCol() const { return curCol_; }
    int HPos() const { return hPos_; }
    int MaxHPos() const { return maxHPos_; }
    bool HasFocus() const { return hasFocus_; }
    // The column after the last cell: the last cursor place of a line.
    int EndColumn() const { return fixedCols_ + hUnits_ * unitChars_; }

protected:
    // Both bars, after a change of the content or the page.
    void UpdateScrollBars();
    // Scrolls across so that the cursor column is shown.
    void EnsureColumnVisible();
    void UpdateCaret();
    void OnScrolled() override { UpdateCaret(); }
    void OnCursorMoved() override { UpdateCaret(); }

    int dataCols_ = 0; // characters of the scrolled area; the derived view sets it on resizing
    int hPage_ = 0;    // cells shown at once
    int hUnits_ = 0;   // cells of a line
    int hPos_ = 0;     // first shown cell
    int maxHPos_ = 0;
    int curCol_ = 0;
    int fixedCols_; // a view with a changing format may set both
    int unitChars_;
    bool hasFocus_ = false;

private:
    // One step of the Left and Right arrows; false when nothing happens.
    bool StepLeft();
    bool StepRight();

    std::optional<CaretRect> caret_;
};

} // namespace views
