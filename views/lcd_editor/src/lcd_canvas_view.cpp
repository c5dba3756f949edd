/*
 * Paints the dialog's canvas and passes its mouse events on. The view holds no picture state:
 * mode, zoom, scroll position, layout and the dots or segments are asked from the dialog at each
 * paint, so a change there needs no more than an update(). The block frame is drawn last, on top
 * of either picture.
 */
#include "lcd_canvas_view.h"

#include "lcd_edit_dialog.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace views {
namespace {

const QColor kLightGrey(192, 192, 192);
const QColor kOtherSegment(128, 128, 128);

QRgb PixelColour(BitmapPixel pixel)
{
    switch (pixel) {
    case BitmapPixel::kUnassigned: return qRgb(0, 0, 0);
    case BitmapPixel::kOtherSegment: return qRgb(192, 192, 192);
    case BitmapPixel::kCurrentSegment: return qRgb(255, 0, 0);
    case BitmapPixel::kWhite: break;
    }
    return qRgb(255, 255, 255);
}

} // namespace

LcdCanvasView::LcdCanvasView(LcdEditDialog& dialog) : QWidget(&dialog), dialog_(dialog)
{
    setObjectName(QStringLiteral("canvas"));
    // Without tracking, Qt reports moves only while a button is held.
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent() must fill the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LcdCanvasView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kLightGrey);
    if (dialog_.Mode() == LcdEditMode::kDots)
        PaintDots(painter);
    else
        PaintPicture(painter);
    if (const std::optional<QRect> frame = dialog_.BlockFrame()) {
        painter.setPen(QPen(Qt::blue, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(*frame);
    }
}

void LcdCanvasView::PaintDots(QPainter& painter)
{
    // Dots mode requires a canvas; the pointer is not tested here.
    const LcdCanvas& canvas = *dialog_.Canvas();
    const LcdLayoutFields& layout = dialog_.Layouts().dots.layout;
    const int zoom = dialog_.Zoom();
    // The scroll position counts screen pixels: at zoom 4, position 40 starts at row 10.
    const int firstRow = dialog_.ScrollPosition() / zoom;
    const int rows = std::min(height() / zoom, static_cast<int>(layout.height) - firstRow);
    const int columns = std::min(static_cast<int>(layout.width), kCanvasWidth);
    const std::uint32_t current = dialog_.CurrentCell();
    for (int row = 0; row < rows; ++row) {
        for (int x = 0; x < columns; ++x) {
            const std::uint32_t cell = canvas.At(x, firstRow + row);
            const QColor colour = cell == kNoSegment ? Qt::white : cell == current ? Qt::black : kOtherSegment;
            // One pixel short each way, which leaves grey grid lines between the dots. This needs
            // a zoom of 2 or more, the lowest the dialog's edit allows in dots mode.
            painter.fillRect(x * zoom, row * zoom, zoom - 1, zoom - 1, colour);
        }
    }
}

void LcdCanvasView::PaintPicture(QPainter& painter)
{
    const BitmapSegments& segments = *dialog_.Segments();
    const LcdLayoutFields& layout = dialog_.Layouts().dots.layout;
    const int zoom = dialog_.Zoom();
    const int firstRow = dialog_.ScrollPosition() / zoom;
    // Rounded up so that a partly visible last row is painted too: height 10 at zoom 4 gives 3
    // rows, not 2.
    const int rows = std::min((height() + zoom - 1) / zoom, static_cast<int>(layout.height) - firstRow);
    if (rows <= 0 || layout.width == 0)
        return;
    // Holds one pixel for each picture pixel and leaves the scaling to drawImage(); 32-bit pixels
    // let a scan line be written as QRgb.
    QImage image(static_cast<int>(layout.width), rows, QImage::Format_RGB32);
    for (int row = 0; row < rows; ++row) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int x = 0; x < image.width(); ++x)
            line[x] = PixelColour(segments.PixelAt(x, firstRow + row));
    }
    painter.drawImage(QRect(0, 0, image.width() * zoom, rows * zoom), image);
}

void LcdCanvasView::mousePressEvent(QMouseEvent* event)
{
    dialog_.MousePressed(event->position().toPoint(), event->button());
}

void LcdCanvasView::mouseMoveEvent(QMouseEvent* event)
{
    dialog_.MouseMoved(event->position().toPoint(), event->buttons());
}

void LcdCanvasView::mouseReleaseEvent(QMouseEvent* event)
{
    dialog_.MouseReleased(event->position().toPoint(), event->button());
}

} // namespace views
