// Paints an editor view: the margin and its icons, the visible lines cell by
// cell in the colours of their classes (a double-byte character over two
// cells), the marks of Lu debugging over the text, and the caret. Screen
// and printer alike; the view decides what, this only draws.
#pragma once

#include "editor/cmedit_view.h"

#include <QFont>

class QPainter;
class QRect;

namespace editor {

struct CaretPaint {
    bool shown = false;
    CellPosition at;
    int width = 0;      // pixels
    bool grey = false;  // the drop caret of a drag over the view
};

// The margin's brush, also used by other views' margins.
inline constexpr unsigned kMarginColour = 0xF0F0F0;

class EditPainter {
public:
    // `font` draws one character per cell (see CellFont).
    EditPainter(QPainter& painter, const QFont& font, CMEditView& view);

    // The rows that `area` (pixels of the text area) touches.
    void Paint(const QRect& area, const CaretPaint& caret);

    // A font whose characters stand one cell apart.
    static QFont CellFont(QFont font, int cellWidth);

private:
    void PaintMargin(int firstRow, int endRow, const MarginMarks& marks);
    void PaintRow(int row, int width);
    void PaintGlyphs(const PaintedLine& line, int x, int y);
    void PaintMarks(const MarginMarks& marks);
    void PaintTriangles(int line, int column, const QColor& colour);

    QPainter& painter_;
    CMEditView& view_;
    QFont font_;
    int charWidth_;
    int lineHeight_;
    int baseline_;
};

} // namespace editor
