/*
 * Conversions between the two colour types, and scope objects whose destructors put back painter
 * state or deliver a buffer. They keep references to the painter they are given, so it has to
 * outlive them.
 */
#include "ide/menus/drawing_helpers.h"

#include <QPaintDevice>

namespace shell {

QColor ToQColor(ColorRef color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }

ColorRef FromQColor(const QColor& color) { return Rgb(color.red(), color.green(), color.blue()); }

namespace {

// The clip box is rounded outward to whole pixels, so partly covered edge pixels are included.
QRect CoveredRect(QPainter& target, const QRect& rect)
{
    if (!rect.isEmpty())
        return rect;
    if (target.hasClipping())
        return target.clipBoundingRect().toAlignedRect();
    const QPaintDevice* device = target.device();
    return device ? QRect(0, 0, device->width(), device->height()) : QRect();
}

} // namespace

// The pixmap is at least 1 by 1, because a painter cannot begin on a null pixmap.
MemoryDC::MemoryDC(QPainter& target, const QRect& rect)
    : target_(target), rect_(CoveredRect(target, rect)), buffer_(rect_.size().expandedTo(QSize(1, 1)))
{
    buffer_.fill(Qt::transparent);
    painter_.begin(&buffer_);
    // For a rect at (10, 20), painting at (10, 20) lands on the buffer's pixel (0, 0).
    painter_.translate(-rect_.topLeft());
    painter_.setFont(target.font());
}

MemoryDC::~MemoryDC()
{
    painter_.end();
    target_.drawPixmap(rect_.topLeft(), buffer_);
}

PenSelector::PenSelector(QPainter& painter, ColorRef color) : painter_(painter), old_(painter.pen())
{
    SetColor(color);
}

BrushSelector::BrushSelector(QPainter& painter, ColorRef color) : painter_(painter), old_(painter.brush())
{
    SetColor(color);
}

void BrushSelector::SetColor(ColorRef color)
{
    if (color == kNullBrush)
        painter_.setBrush(Qt::NoBrush);
    else
        painter_.setBrush(ToQColor(color));
}

FontSelector::FontSelector(QPainter& painter, bool bold) : painter_(painter), old_(painter.font())
{
    // DemiBold, for one, counts as not bold, so asking for normal leaves it alone.
    const bool isBold = old_.weight() == QFont::Bold;
    if (bold == isBold)
        return;
    QFont font = old_;
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    painter_.setFont(font);
    changed_ = true;
}

FontSelector::~FontSelector()
{
    if (changed_)
        painter_.setFont(old_);
}

} // namespace shell
