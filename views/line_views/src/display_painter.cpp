/*
 * Turns the plain items of a display list into QPainter calls, in list order, so a later item
 * covers an earlier one. Colour roles are looked up in the palette at painting time, so a changed
 * palette shows at the next paint.
 */
#include "line_views/display_painter.h"

#include "editor/code_page_936.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

namespace views {

QColor ColourOf(Colour colour, const QPalette& palette)
{
    switch (colour.role) {
    case Colour::Window: return palette.color(QPalette::Base);
    case Colour::WindowText: return palette.color(QPalette::Text);
    case Colour::ButtonFace: return palette.color(QPalette::Button);
    case Colour::ButtonText: return palette.color(QPalette::ButtonText);
    case Colour::ButtonShadow: return palette.color(QPalette::Dark);
    case Colour::Rgb: break;
    }
    // fromRgb ignores the alpha byte, so a plain 0xRRGGBB value comes out opaque.
    return QColor::fromRgb(colour.rgb);
}

QPen PenOf(Pen pen, const QPalette& palette)
{
    // Width 0 with a cosmetic pen stays one pixel wide under any painter scaling.
    QPen qpen(ColourOf(pen.colour, palette), 0);
    qpen.setCosmetic(true);
    if (pen.style == Pen::Dotted)
        qpen.setStyle(Qt::DotLine);
    return qpen;
}

void PaintDisplayList(QPainter& painter, const DisplayList& list, const QPalette& palette)
{
    // Item positions are the cell's top, but drawText wants the baseline: with an ascent of 12, a
    // text at y 32 is drawn at 44. The caller must set the font before this call.
    const int ascent = painter.fontMetrics().ascent();
    for (const DisplayItem& item : list.Items()) {
        if (const auto* fill = std::get_if<DisplayFill>(&item)) {
            painter.fillRect(fill->x, fill->y, fill->width, fill->height, ColourOf(fill->colour, palette));
        } else if (const auto* line = std::get_if<DisplayLine>(&item)) {
            painter.setPen(PenOf(line->pen, palette));
            painter.drawLine(line->x1, line->y1, line->x2, line->y2);
        } else if (const auto* text = std::get_if<DisplayText>(&item)) {
            painter.setPen(ColourOf(text->colour, palette));
            painter.drawText(text->x, text->y + ascent, editor::DecodeCodePage936(text->text));
        }
    }
}

} // namespace views
