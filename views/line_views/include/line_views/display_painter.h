// Draws a view's display list: system colours from the widget's palette,
// the frame's grid and tree pens, texts in the debug views' font.
#pragma once

#include "line_views/display_list.h"

#include <QColor>
#include <QPen>

class QPainter;
class QPalette;

namespace views {

QColor ColourOf(Colour colour, const QPalette& palette);
QPen PenOf(Pen pen, const QPalette& palette);
// The painter's font is the debug views' font.
void PaintDisplayList(QPainter& painter, const DisplayList& list, const QPalette& palette);

} // namespace views
