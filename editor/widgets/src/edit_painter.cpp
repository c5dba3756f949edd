/*
 * Draws one exposed area of a view in layers: margin, row backgrounds with their text, debugging
 * marks, and last the caret. Paint picks the rows and sets the clip that the later steps rely on.
 * Positions, colour runs and marks are asked of the view; the font supplies glyph indexes and the
 * metrics for the baseline.
 */
#include "editor/edit_painter.h"

#include "editor/cmedit_doc.h"
#include "editor/cell_font.h"
#include "editor/colour_classes.h"
#include "editor/margin_icon_painter.h"
#include "editor/text_codec.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace editor {

namespace {

// The alpha byte of the value is ignored, so a plain 0xRRGGBB number gives an opaque colour.
QColor Rgb(uint32_t rgb)
{
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

} // namespace

// The baseline is computed from lineHeight_, which must therefore stay declared before baseline_.
// With a line height of 16, a font height of 20 and an ascent of 15, centring gives 13, but the
// limit is 16 - 5 = 11, and 11 is used.
EditPainter::EditPainter(QPainter& painter, const CellFont& font, CMEditView& view)
    : painter_(painter), view_(view), font_(font), charWidth_(view.CharWidth()), lineHeight_(view.LineHeight()),
      // Centred, but never so low that the descenders (an underscore) fall
      // into the next line, which paints over them.
      baseline_(std::min((lineHeight_ - font.Height()) / 2 + font.Ascent(), lineHeight_ - (font.Height() - font.Ascent())))
{
}

// The painter's state is saved and restored around the whole job, because the clip, font, pen and
// composition mode all change on the way.
void EditPainter::Paint(const QRect& area, const CaretPaint& caret)
{
    painter_.save();
    painter_.setFont(font_.Font());
    const int firstRow = std::max(0, area.top() / lineHeight_);
    const int endRow = std::max(firstRow, std::min(view_.VisibleLines(), area.bottom() / lineHeight_ + 1));
    MarginMarks marks = view_.CollectMarginMarks();
    if (view_.MarginWidth() > 0)
        PaintMargin(firstRow, endRow, marks);

    // This is the right edge, exclusive. It is at least the margin's width, so that an area wholly
    // inside the margin gives an empty clip and not a negative one.
    const int width = std::max(area.right() + 1, view_.MarginWidth());
    // Set only after the margin is drawn. It keeps text scrolled partly out at the left from
    // running over the icons.
    painter_.setClipRect(QRect(view_.MarginWidth(), 0, width - view_.MarginWidth(), endRow * lineHeight_));
    for (int row = firstRow; row < endRow; ++row)
        PaintRow(row, width);
    // The triangles reach into neighbouring lines, so they wait until every row has filled its
    // background.
    PaintMarks(marks);
    if (caret.shown) {
        // Difference with white inverts what lies under the caret, so the character stays
        // readable. The grey caret turns a white background (255) into 127.
        painter_.setCompositionMode(QPainter::CompositionMode_Difference);
        const QRect cell(view_.XOfColumn(caret.at.column), view_.YOfLine(caret.at.line), caret.width, lineHeight_);
        painter_.fillRect(cell, caret.grey ? QColor(128, 128, 128) : QColor(Qt::white));
    }
    painter_.restore();
}

void EditPainter::PaintMargin(int firstRow, int endRow, const MarginMarks& marks)
{
    const int margin = view_.MarginWidth();
    // The background also covers rows past the last line; only the icons stop there.
    painter_.fillRect(QRect(0, firstRow * lineHeight_, margin, (endRow - firstRow) * lineHeight_), Rgb(kMarginColour));
    const int lines = view_.Document().LineCount();
    for (int row = firstRow; row < endRow; ++row) {
        const int line = view_.FirstLine() + row;
        if (line >= lines)
            break;
        for (int icon : view_.MarginIcons(line, marks))
            DrawMarginIcon(painter_, icon, QRect(0, row * lineHeight_, margin, lineHeight_));
    }
}

void EditPainter::PaintRow(int row, int width)
{
    const int line = view_.FirstLine() + row;
    const int y = row * lineHeight_;
    if (line >= view_.Document().LineCount()) {
        painter_.fillRect(QRect(view_.MarginWidth(), y, width, lineHeight_), Rgb(ColoursOf(kClassText).background));
        return;
    }
    const PaintedLine painted = view_.PaintLine(line);
    // The painted text may begin left of the first visible column, which puts x left of the text
    // area; the clip cuts that part off. Run starts count from this x.
    const int x = view_.XOfColumn(painted.firstColumn);
    for (const ColourRun& run : painted.colours.runs)
        painter_.fillRect(QRect(x + run.start * charWidth_, y, run.length * charWidth_, lineHeight_),
                          Rgb(ColoursOf(run.colourClass).background));
    // The rest of the row, from the last cell to the right edge, takes the padding class's
    // background.
    const int textEnd = x + static_cast<int>(painted.expanded.size()) * charWidth_;
    if (textEnd < width)
        painter_.fillRect(QRect(textEnd, y, width - textEnd, lineHeight_),
                          Rgb(ColoursOf(painted.colours.paddingClass).background));
    PaintGlyphs(painted, x, y);
}

// Single-byte characters of one colour in a row are drawn as one run of
// glyphs placed a cell apart; characters of several bytes one by one,
// centred on their cells.
void EditPainter::PaintGlyphs(const PaintedLine& line, int x, int y)
{
    const std::string& text = line.expanded;
    const std::vector<ColourRun>& runs = line.colours.runs;
    size_t run = 0;
    QList<quint32> glyphs;
    QList<QPointF> positions;
    uint32_t pendingColour = 0;
    // Draws the collected glyphs in pendingColour and empties both lists. It has to run before the
    // colour changes and before a character of several bytes is drawn by itself.
    auto flush = [&] {
        if (glyphs.isEmpty())
            return;
        QGlyphRun glyphRun;
        glyphRun.setRawFont(font_.Raw());
        glyphRun.setGlyphIndexes(glyphs);
        glyphRun.setPositions(positions);
        painter_.setPen(Rgb(pendingColour));
        painter_.drawGlyphRun(QPointF(x, y + baseline_), glyphRun);
        glyphs.clear();
        positions.clear();
    };
    // Start on a character, not inside one (columns count from the first cell).
    auto character = line.characters.begin();
    int column = 0;
    // The skipping stops one column early, so that a double-width character cut by the left edge
    // is still drawn. With firstVisible at 10, one at columns 9 and 10 is kept, and one at 8 and 9
    // is passed over.
    const int firstVisible = view_.FirstColumn() - line.firstColumn;
    while (column < firstVisible - 1 && column < static_cast<int>(text.size())) {
        if (character != line.characters.end() && character->column == column)
            column += (character++)->width;
        else
            ++column;
    }
    // One column more than the visible count covers a cell cut by the right edge.
    const int endVisible = std::min<int>(firstVisible + view_.VisibleColumns() + 1, static_cast<int>(text.size()));
    while (column < endVisible) {
        // Columns only grow, so the run index never has to go back. Past the end of the last run,
        // that run's colour stays in use.
        while (run + 1 < runs.size() && column >= runs[run].start + runs[run].length)
            ++run;
        const uint32_t colour = runs.empty() ? 0 : ColoursOf(runs[run].colourClass).foreground;
        if (character != line.characters.end() && character->column == column) {
            flush();
            painter_.setPen(Rgb(colour));
            painter_.drawText(QRectF(x + column * charWidth_, y, character->width * charWidth_, lineHeight_),
                              Qt::AlignCenter, DecodeText(character->bytes, line.encoding));
            column += (character++)->width;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(text[static_cast<size_t>(column)]);
        if (colour != pendingColour)
            flush();
        pendingColour = colour;
        // Blanks and control bytes draw nothing; bytes without a character show as "?".
        if (c > 0x20 && c < 0x7F)
            glyphs.append(font_.Glyph(c));
        else if (c >= 0x80)
            glyphs.append(font_.Glyph('?'));
        // Keeps the two lists equally long: a blank adds to neither, and the next glyph's position
        // leaves the gap. With cells 8 wide, column 12 lies at 96.
        if (glyphs.size() > positions.size())
            positions.append(QPointF(column * charWidth_, 0));
        ++column;
    }
    flush();
}

// Two triangles with their tips towards the line, centred on the cell's left edge. They stick out
// 3 pixels above and 2 below, not counting the outline, so a repaint of a marked line must take in
// more than the line itself.
void EditPainter::PaintTriangles(int line, int column, const QColor& colour)
{
    const int x = view_.XOfColumn(column);
    const int top = view_.YOfLine(line);
    const int bottom = top + lineHeight_;
    // Outlined, so that the yellow of the statement shows on white too; the
    // lower one sits on the line's own bottom, whatever the font's height.
    painter_.setPen(colour.darker(250));
    painter_.setBrush(colour);
    painter_.drawPolygon(QPolygon({QPoint(x - 5, top - 3), QPoint(x + 5, top - 3), QPoint(x, top + 2)}));
    painter_.drawPolygon(QPolygon({QPoint(x - 5, bottom + 2), QPoint(x + 5, bottom + 2), QPoint(x, bottom - 3)}));
}

void EditPainter::PaintMarks(const MarginMarks& marks)
{
    for (const MarginMarks::LuMark& mark : marks.luBreakpoints)
        PaintTriangles(mark.line, mark.column, QColor(255, 0, 0));
    // The statement mark counts lines and columns from 1, the painting from 0. It is drawn after
    // the breakpoints and so covers one at the same cell.
    if (const std::optional<CellPosition> statement = view_.StatementMark())
        PaintTriangles(statement->line - 1, statement->column - 1, QColor(255, 255, 0));
}

} // namespace editor
