/*
 * Draws one margin icon as vector shapes, so that it scales with the cell. DrawMarginIcon fits a
 * square into the cell, picks shape and colours by icon number, and leaves arrows and round marks
 * to two helpers. The helpers change pen and brush without putting them back, so the painter's
 * state is saved before the switch and restored after it.
 */
#include "editor/margin_icon_painter.h"

#include "editor/margin_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>

namespace editor {

namespace {

// An arrow pointing right, filling the square.
void DrawArrow(QPainter& painter, const QRectF& box, const QColor& fill)
{
    const qreal midY = box.center().y();
    // The shaft is two fifths of the height, and the head takes the right half: in a box 10 high
    // it runs from 2 above the middle to 2 below.
    const qreal shaft = box.height() / 5;
    const qreal headX = box.left() + box.width() * 0.5;
    const QPolygonF arrow({QPointF(box.left(), midY - shaft), QPointF(headX, midY - shaft),
                           QPointF(headX, box.top()), QPointF(box.right(), midY), QPointF(headX, box.bottom()),
                           QPointF(headX, midY + shaft), QPointF(box.left(), midY + shaft)});
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(fill);
    painter.drawPolygon(arrow);
}

void DrawDot(QPainter& painter, const QRectF& box, const QColor& fill, const QColor& rim)
{
    painter.setPen(QPen(rim, 1));
    painter.setBrush(fill);
    painter.drawEllipse(box);
}

} // namespace

void DrawMarginIcon(QPainter& painter, int icon, const QRect& cell)
{
    // A cell 18 wide and 20 high gives min(16, 20, 16) = 16. The floor of 4 wins in tiny cells,
    // where the icon may then reach past the cell.
    const int side = std::max(4, std::min({16, cell.height(), cell.width() - 2}));
    // The half pixels put the box edges on pixel centres, where a pen 1 wide stays sharp under
    // antialiasing. For the 18 by 20 cell at (0, 0) the box starts at (1.5, 2.5) and is 14 wide.
    const QRectF box(cell.left() + 1.5, cell.top() + (cell.height() - side) / 2 + 0.5, side - 2, side - 2);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor red(220, 0, 0);
    switch (icon) {
    case kIconBookmark: {
        QPainterPath tag;
        tag.addRoundedRect(box.adjusted(1, 2, -1, -2), 3, 3);
        painter.setPen(QPen(QColor(0, 64, 128), 1));
        painter.fillPath(tag, QColor(0, 160, 224));
        painter.drawPath(tag);
        break;
    }
    case kIconRunError:
        DrawDot(painter, box, red, Qt::black);
        painter.setPen(QPen(Qt::white, 2));
        painter.drawLine(box.adjusted(4, 4, -4, -4).topLeft(), box.adjusted(4, 4, -4, -4).bottomRight());
        painter.drawLine(box.adjusted(4, 4, -4, -4).topRight(), box.adjusted(4, 4, -4, -4).bottomLeft());
        break;
    case kIconBreakpoint: DrawDot(painter, box.adjusted(1, 1, -1, -1), red, QColor(128, 0, 0)); break;
    case kIconBreakpointDisabled:
        // Two rings make one thick one: the thin rim sits 1 inside the box, the pen of 2 overlaps
        // it from 2 inside, and the middle stays see-through.
        DrawDot(painter, box.adjusted(1, 1, -1, -1), Qt::transparent, red);
        painter.setPen(QPen(red, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(box.adjusted(2, 2, -2, -2));
        break;
    case kIconBreakpointHardware:
        DrawDot(painter, box.adjusted(1, 1, -1, -1), red, QColor(128, 0, 0));
        painter.setBrush(Qt::white);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(box.center(), box.width() / 6, box.height() / 6);
        break;
    case kIconMessage: DrawArrow(painter, box.adjusted(1, 3, -1, -3), QColor(0, 96, 255)); break;
    case kIconProgramCounter: DrawArrow(painter, box, QColor(255, 255, 0)); break;
    case kIconTrace: DrawArrow(painter, box.adjusted(0, 2, 0, -2), QColor(0, 192, 0)); break;
    case kIconRunStatus: {
        const QPolygonF diamond({QPointF(box.center().x(), box.top()), QPointF(box.right(), box.center().y()),
                                 QPointF(box.center().x(), box.bottom()), QPointF(box.left(), box.center().y())});
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(QColor(64, 64, 255));
        painter.drawPolygon(diamond);
        break;
    }
    // An unknown number draws nothing but still reaches the restore below.
    default: break;
    }
    painter.restore();
}

} // namespace editor
