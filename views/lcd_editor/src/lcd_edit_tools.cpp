// The mouse on the "LCD Edit" canvas: the dot tools (painting, blocks and
// pair fills) and the bitmap tools (assigning and removing picture regions).
#include "lcd_edit_dialog.h"

#include "lcd_canvas_view.h"

#include <QLabel>
#include <QToolTip>

#include <algorithm>

namespace views {
namespace {

// Relies on the four move codes being consecutive, 5 to 8. A code slipped in between them would
// change how the bitmap tools step.
bool IsMoveTool(int tool) { return tool >= kToolMoveIncSeg && tool <= kToolMoveDecCom; }
bool IsPaintTool(int tool) { return tool <= kToolDecCom; }

} // namespace

// Clamps to the layout's edges, so a drag that leaves the canvas still yields the nearest edge
// dot. Nothing comes back only when the layout has no width or no height.
std::optional<QPoint> LcdEditDialog::DotAt(QPoint pixel) const
{
    const LcdLayoutFields& layout = layouts_.dots.layout;
    // The cap comes before the cast, so a huge unsigned size cannot turn into a negative int.
    int width = static_cast<int>(std::min<std::uint32_t>(layout.width, 0x7FFF));
    int height = static_cast<int>(std::min<std::uint32_t>(layout.height, 0x7FFF));
    if (mode_ == LcdEditMode::kDots) {
        width = std::min(width, kCanvasWidth);
        height = std::min(height, kCanvasHeight);
    }
    if (width == 0 || height == 0)
        return std::nullopt;
    const int zoom = Zoom();
    const int x = std::max(pixel.x(), 0) / zoom;
    // Pixel and scroll are divided separately, as BlockFrame does, because rows start on whole
    // dots. At zoom 4, pixel 10 with scroll 22 gives 2 + 5 = 7, where dividing the sum 32 would
    // give 8.
    const int y = std::max(pixel.y() / zoom + ScrollPosition() / zoom, 0);
    return QPoint(std::min(x, width - 1), std::min(y, height - 1));
}

std::optional<QRect> LcdEditDialog::BlockFrame() const
{
    const int zoom = Zoom();
    const int top = ScrollPosition() / zoom;
    const auto toPixels = [&](const DotRect& rect) {
        // The frame stops one pixel short of the block's far edge: at zoom 4 a block 3 dots wide
        // from dot 2 starts at pixel 8 and is 11 wide.
        return QRect(rect.left * zoom, (rect.top - top) * zoom, rect.Width() * zoom - 1, rect.Height() * zoom - 1);
    };
    if (dragAnchor_)
        return toPixels(DotRect::Between(dragAnchor_->x(), dragAnchor_->y(), dragCorner_.x(), dragCorner_.y()));
    if (movingBlock_) {
        const DotRect& block = *movingBlock_;
        // Corners are inclusive, hence the - 1: a block 3 dots wide at x 10 ends at 12.
        return toPixels({movingAt_.x(), movingAt_.y(), movingAt_.x() + block.Width() - 1,
                         movingAt_.y() + block.Height() - 1});
    }
    return std::nullopt;
}

void LcdEditDialog::MousePressed(QPoint pixel, Qt::MouseButton button)
{
    const std::optional<QPoint> dot = DotAt(pixel);
    if (!dot)
        return;
    if (mode_ == LcdEditMode::kDots)
        DotPress(*dot, button);
    else
        BitmapPress(*dot, button);
}

void LcdEditDialog::MouseMoved(QPoint pixel, Qt::MouseButtons buttons)
{
    const std::optional<QPoint> dot = DotAt(pixel);
    if (!dot)
        return;
    if (mode_ == LcdEditMode::kDots)
        DotMove(*dot, buttons);
    else
        BitmapMove(*dot, pixel, buttons);
}

void LcdEditDialog::MouseReleased(QPoint pixel, Qt::MouseButton button)
{
    // Only the left button finishes a stroke, so erasing with the right one never steps the pair.
    const std::optional<QPoint> dot = DotAt(pixel);
    if (!dot || button != Qt::LeftButton)
        return;
    if (mode_ == LcdEditMode::kDots)
        DotRelease(*dot);
    else
        BitmapRelease();
}

void LcdEditDialog::DotPress(QPoint dot, Qt::MouseButton button)
{
    if (IsPaintTool(tool_)) {
        // The press itself paints the first dot, so a click without any movement still leaves a
        // mark.
        DotMove(dot, button);
        return;
    }
    if (button == Qt::RightButton) {
        // The canvas is untouched until the block is put down, so dropping the selection is all a
        // cancel needs.
        movingBlock_.reset();
    } else if (button == Qt::LeftButton && movingBlock_) {
        // Second half of Move Block: the earlier drag chose the block, this press puts it down. No
        // anchor is set here, so the release that follows does nothing.
        canvas_->Move(*movingBlock_, movingAt_.x(), movingAt_.y());
        movingBlock_.reset();
    } else if (button == Qt::LeftButton) {
        // Anchor and corner start equal, so a plain click selects a block of one dot.
        dragAnchor_ = dot;
        dragCorner_ = dot;
    }
    view_->update();
}

void LcdEditDialog::DotMove(QPoint dot, Qt::MouseButtons buttons)
{
    std::uint32_t shown = canvas_->At(dot.x(), dot.y());
    if (IsPaintTool(tool_) && (buttons & (Qt::LeftButton | Qt::RightButton))) {
        // Left wins when both buttons are held; right alone paints kNoSegment, which erases.
        const std::uint32_t cell = (buttons & Qt::LeftButton) ? CurrentCell() : kNoSegment;
        if (shown != cell) {
            canvas_->Set(dot.x(), dot.y(), cell);
            view_->update();
        }
        shown = cell;
    } else if (dragAnchor_ && (buttons & Qt::LeftButton)) {
        int x = dot.x();
        int y = dot.y();
        if (tool_ == kToolXSegYCom || tool_ == kToolXComYSeg) {
            const bool xCom = tool_ == kToolXComYSeg;
            const LcdLayoutFields& layout = layouts_.dots.layout;
            // x and y may be pulled in here, so the pair shown and the corner kept below must be
            // worked out after this call.
            LimitPairDrag(dragAnchor_->x(), dragAnchor_->y(), x, y, layout.seg, layout.com, xCom, layouts_.split.count);
            const auto across = static_cast<std::uint32_t>(std::abs(x - dragAnchor_->x()));
            const auto down = static_cast<std::uint32_t>(std::abs(y - dragAnchor_->y()));
            // Distances are absolute, so pairs count up from the anchor in either direction. From
            // SEG 3, COM 1, a drag 11 across and 1 down shows SEG 14, COM 2 for X-SEG Y-COM, and
            // SEG 4, COM 12 for X-COM Y-SEG.
            shown = xCom ? CellValue(layout.seg + down, layout.com + across) : CellValue(layout.seg + across, layout.com + down);
        }
        dragCorner_ = QPoint(x, y);
        view_->update();
    } else if (movingBlock_) {
        const LcdLayoutFields& layout = layouts_.dots.layout;
        // Keeps the whole block inside the layout: 12 dots wide in a width of 40 can start at 28
        // at most. A block larger than the layout stays at 0.
        const int right = std::max(static_cast<int>(layout.width) - movingBlock_->Width(), 0);
        const int bottom = std::max(static_cast<int>(layout.height) - movingBlock_->Height(), 0);
        movingAt_ = QPoint(std::min(dot.x(), right), std::min(dot.y(), bottom));
        view_->update();
    }
    ShowStatus(shown, dot);
}

void LcdEditDialog::DotRelease(QPoint dot)
{
    if (IsPaintTool(tool_)) {
        // The pair steps once per stroke, not per dot, so all dots of one drag share a pair.
        Step(tool_);
        return;
    }
    if (!dragAnchor_)
        return;
    // Brings the corner to the release point, with the pair limit applied, even when no move event
    // came first. It needs the anchor, which is therefore reset only afterwards.
    DotMove(dot, Qt::LeftButton);
    const QPoint anchor = *dragAnchor_;
    dragAnchor_.reset();
    const DotRect rect = DotRect::Between(anchor.x(), anchor.y(), dragCorner_.x(), dragCorner_.y());
    const LcdLayoutFields& layout = layouts_.dots.layout;
    switch (tool_) {
    case kToolClearBlock:
        canvas_->Clear(rect);
        break;
    case kToolMoveBlock:
        movingBlock_ = rect;
        movingAt_ = QPoint(rect.left, rect.top);
        break;
    default:
        // Takes the raw anchor and corner instead of the ordered rect, because the pairs count
        // from where the drag began.
        canvas_->FillPairs(anchor.x(), anchor.y(), dragCorner_.x(), dragCorner_.y(), layout.seg, layout.com,
                           tool_ == kToolXComYSeg);
        break;
    }
    view_->update();
}

bool LcdEditDialog::BitmapAssign(QPoint dot)
{
    if (!segments_->Assign(dot.x(), dot.y(), IsMoveTool(tool_)))
        return false;
    // Shown before the step, so the status names the pair just assigned and not the next one.
    ShowStatus(CurrentCell(), dot);
    if (IsMoveTool(tool_)) {
        Step(tool_);
        // Remembered so that the release can undo the last step and leave the edits on the pair
        // assigned last.
        stepToTakeBack_ = tool_;
    }
    view_->update();
    return true;
}

bool LcdEditDialog::BitmapRemove(QPoint dot)
{
    if (!segments_->Remove(dot.x(), dot.y()))
        return false;
    ShowStatus(kNoSegment, dot);
    view_->update();
    return true;
}

void LcdEditDialog::BitmapPress(QPoint dot, Qt::MouseButton button)
{
    buttonDown_ = true;
    if (button == Qt::LeftButton)
        BitmapAssign(dot);
    else if (button == Qt::RightButton)
        BitmapRemove(dot);
}

void LcdEditDialog::BitmapMove(QPoint dot, QPoint pixel, Qt::MouseButtons buttons)
{
    // Looked up before any assign or remove below, so the tip describes the dot as it was when the
    // mouse arrived.
    const std::optional<std::uint32_t> segment = segments_->SegmentAt(dot.x(), dot.y());
    const std::uint32_t cell = segment ? CellValue(layouts_.split.SegOf(*segment), layouts_.split.ComOf(*segment))
                                       : kNoSegment;
    if (!segment) {
        QToolTip::hideText();
        lastTipPlace_.reset();
    } else if (lastTipPlace_ != pixel) {
        lastTipPlace_ = pixel;
        const QString tip = QStringLiteral("Seg : %1   Com : %2").arg(CellSeg(cell)).arg(CellCom(cell));
        QToolTip::showText(view_->mapToGlobal(pixel + QPoint(12, 16)), tip, view_);
    }
    if (buttons & Qt::LeftButton) {
        BitmapAssign(dot);
    } else if (buttons & Qt::RightButton) {
        BitmapRemove(dot);
    } else if (buttonDown_) {
        // A button went up outside the dialog.
        buttonDown_ = false;
        // The step is forgotten, not undone: without a release the edits stay on the stepped pair.
        stepToTakeBack_.reset();
        ShowStatus(cell, dot);
    }
}

void LcdEditDialog::BitmapRelease()
{
    buttonDown_ = false;
    if (stepToTakeBack_) {
        // One click with Move-Inc. SEG on SEG 0 steps to 1 when it assigns and returns to 0 here.
        Step(*stepToTakeBack_, true);
        stepToTakeBack_.reset();
    } else if (!IsMoveTool(tool_)) {
        // Other tools step once per left release, whether or not a region was assigned. A move
        // tool that assigned nothing leaves the pair alone.
        Step(tool_);
    }
}

} // namespace views
