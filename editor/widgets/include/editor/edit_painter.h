// Paints an editor view: the margin and its icons, the visible lines cell by
// cell in the colours of their classes (a double-byte character over two
// cells), the marks of Lu debugging over the text, and the caret. Screen
// and printer alike; the view decides what, this only draws.
#pragma once

#include "editor/cmedit_view.h"

class QColor;
class QPainter;
class QRect;

namespace editor {

struct CaretPaint {
    bool shown = false;
    CellPosition at;
    int width = 0;      // pixels
    bool grey = false;  // the drop caret of a drag over the view
};

class CellFont;

class EditPainter {
public:
    EditPainter(QPainter& painter, const CellFont& font, CMEditView& view);

    // The rows that `area` (pixels of the text area) touches.
    void Paint(const QRect& area, const CaretPaint& caret);

private:
    void PaintMargin(int firstRow, int endRow, const MarginMarks& marks);
    void PaintRow(int row, int width);
    void PaintGlyphs(const PaintedLine& line, int x, int y);
    void PaintMarks(const MarginMarks& marks);
    void PaintTriangles(int line, int column, const QColor& colour);

    QPainter& painter_;
    CMEditView& view_;
    const CellFont& font_;
    int charWidth_;
    int lineHeight_;
    int baseline_;
};

} // namespace editor
