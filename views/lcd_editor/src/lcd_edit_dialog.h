// The "LCD Edit" dialog: the layout's edits, the tool list and the canvas
// that paints dots (dot mode) or assigns picture regions (bitmap mode).
// Control ids are the widgets' object names.
#pragma once

#include "lcd_layout/bitmap_segments.h"
#include "lcd_layout/lcd_canvas.h"
#include "lcd_layout/lcd_layouts.h"

#include <QDialog>
#include <QPoint>

#include <optional>

class QComboBox;
class QLabel;
class QScrollBar;
class QSpinBox;

namespace views {

class LcdCanvasView;

enum class LcdEditMode { kDots, kBitmap };

// Tool codes of the list (1159).
enum LcdTool : int {
    kToolSamePoint = 0, kToolIncSeg = 1, kToolIncCom = 2, kToolDecSeg = 3, kToolDecCom = 4,
    kToolMoveIncSeg = 5, kToolMoveDecSeg = 6, kToolMoveIncCom = 7, kToolMoveDecCom = 8,
    kToolClearBlock = 9, kToolMoveBlock = 10, kToolXSegYCom = 11, kToolXComYSeg = 12, kToolTransferCode = 13,
};

class LcdEditDialog : public QDialog {
public:
    // Dot mode edits `canvas`; bitmap mode edits the layouts' bitmap set.
    LcdEditDialog(QWidget* parent, LcdLayouts& layouts, LcdEditMode mode, LcdCanvas* canvas);
    ~LcdEditDialog() override;

    LcdEditMode Mode() const { return mode_; }
    int Tool() const { return tool_; }
    const LcdLayouts& Layouts() const { return layouts_; }
    const LcdCanvas* Canvas() const { return canvas_; }
    const BitmapSegments* Segments() const { return segments_ ? &*segments_ : nullptr; }
    std::uint32_t CurrentCell() const { return CellValue(layouts_.dots.layout.seg, layouts_.dots.layout.com); }
    int Zoom() const;
    int ScrollPosition() const;
    // The block frame to draw (pixels of the canvas view), when one is shown.
    std::optional<QRect> BlockFrame() const;

    // The canvas view's mouse, in its own pixels.
    void MousePressed(QPoint pixel, Qt::MouseButton button);
    void MouseMoved(QPoint pixel, Qt::MouseButtons buttons);
    void MouseReleased(QPoint pixel, Qt::MouseButton button);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QSpinBox* AddEdit(const char* id, int low, int high);
    void BuildControls();
    void LayOut();
    void OnSegOrComChanged();
    void OnSizeChanged();
    void OnZoomChanged();
    void OnComCountEdited();
    void OnToolChanged(int item);
    // Steps the current pair through its edit: SEG wraps 255..0, COM at the count.
    void Step(int tool, bool back = false);
    std::optional<QPoint> DotAt(QPoint pixel) const;
    void ShowStatus(std::uint32_t cell, QPoint dot);

    void DotPress(QPoint dot, Qt::MouseButton button);
    void DotMove(QPoint dot, Qt::MouseButtons buttons);
    void DotRelease(QPoint dot);
    void BitmapPress(QPoint dot, Qt::MouseButton button);
    void BitmapMove(QPoint dot, QPoint pixel, Qt::MouseButtons buttons);
    void BitmapRelease();
    bool BitmapAssign(QPoint dot);
    bool BitmapRemove(QPoint dot);

    LcdLayouts& layouts_;
    LcdEditMode mode_;
    LcdCanvas* canvas_;
    std::optional<BitmapSegments> segments_;
    bool initialised_ = false;
    int tool_ = kToolSamePoint;
    int maxVisibleHeight_ = 0;
    bool buttonDown_ = false;
    // The block tools: the drag's anchor and corner (dots), and a selected
    // block that follows the mouse (Move Block).
    std::optional<QPoint> dragAnchor_;
    QPoint dragCorner_;
    std::optional<DotRect> movingBlock_;
    QPoint movingAt_;
    // The bitmap mode's step of the last assign with a move tool.
    std::optional<int> stepToTakeBack_;
    std::optional<QPoint> lastTipPlace_;

    QSpinBox* seg_ = nullptr;
    QSpinBox* com_ = nullptr;
    QSpinBox* width_ = nullptr;
    QSpinBox* height_ = nullptr;
    QSpinBox* zoom_ = nullptr;
    QSpinBox* simZoom_ = nullptr;
    QSpinBox* comCount_ = nullptr;
    QComboBox* tools_ = nullptr;
    QLabel* status_ = nullptr;
    QScrollBar* scroll_ = nullptr;
    LcdCanvasView* view_ = nullptr;
};

} // namespace views
