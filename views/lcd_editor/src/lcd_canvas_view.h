// The canvas of the "LCD Edit" dialog: paints the visible rows of the dot
// canvas or of the composed picture, scaled by the zoom, and hands the
// mouse to the dialog.
#pragma once

#include <QWidget>

namespace views {

class LcdEditDialog;

class LcdCanvasView : public QWidget {
public:
    explicit LcdCanvasView(LcdEditDialog& dialog);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void PaintDots(class QPainter& painter);
    void PaintPicture(class QPainter& painter);

    LcdEditDialog& dialog_;
};

} // namespace views
