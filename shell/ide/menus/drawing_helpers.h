// Small painting helpers: an off-screen buffer that copies what was painted
// into it to the target in one step when it ends, and scope objects that
// set a pen, a brush or a bold or normal font on a painter and put the
// previous one back when they end.
#pragma once

#include "ide_core/color_adjust.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QRect>

namespace shell {

QColor ToQColor(ColorRef color);
ColorRef FromQColor(const QColor& color);

class MemoryDC {
public:
    // Covers `rect` of the target; an empty rect covers the target's clip
    // box (or the whole device without a clip).
    MemoryDC(QPainter& target, const QRect& rect = {});
    ~MemoryDC();
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;

    // Paints in the target's coordinates.
    QPainter& Painter() { return painter_; }
    const QRect& Rect() const { return rect_; }

private:
    QPainter& target_;
    QRect rect_;
    QPixmap buffer_;
    QPainter painter_;
};

class PenSelector {
public:
    PenSelector(QPainter& painter, ColorRef color);
    ~PenSelector() { painter_.setPen(old_); }
    void SetColor(ColorRef color) { painter_.setPen(QPen(ToQColor(color), 1)); }
    ColorRef Color() const { return FromQColor(painter_.pen().color()); }

private:
    QPainter& painter_;
    QPen old_;
};

class BrushSelector {
public:
    static constexpr ColorRef kNullBrush = 0xFFFFFFFF;
    BrushSelector(QPainter& painter, ColorRef color);
    ~BrushSelector() { painter_.setBrush(old_); }
    void SetColor(ColorRef color);
    ColorRef Color() const { return FromQColor(painter_.brush().color()); }

private:
    QPainter& painter_;
    QBrush old_;
};

class FontSelector {
public:
    FontSelector(QPainter& painter, bool bold);
    ~FontSelector();
    // False when the font already had the weight asked for.
    bool Changed() const { return changed_; }

private:
    QPainter& painter_;
    QFont old_;
    bool changed_ = false;
};

} // namespace shell
