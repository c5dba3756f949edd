// Drag and drop of text. A press inside the selection starts a drag of it;
// a view takes drops of "text/plain" while it is editable. A move within
// the view is one undo step; a move to another window removes the text here
// as one step.
#include "editor/edit_view.h"

#include "editor/clipboard_text.h"
#include "editor/cmedit_doc.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>

namespace editor {

namespace {

EditView::DragRunner& Runner()
{
    static EditView::DragRunner runner;
    return runner;
}

Qt::DropAction RunDrag(QDrag& drag)
{
    if (const EditView::DragRunner& runner = Runner())
        return runner(drag);
    return drag.exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::MoveAction);
}

Qt::DropAction DropActionFor(const QDropEvent& event)
{
    return event.modifiers() & Qt::ControlModifier ? Qt::CopyAction : Qt::MoveAction;
}

} // namespace

EditView::DragRunner EditView::SetDragRunner(DragRunner runner)
{
    return std::exchange(Runner(), std::move(runner));
}

void EditView::StartDrag()
{
    EditBuffer& buffer = core_.Buffer();
    auto* drag = new QDrag(this);
    drag->setMimeData(TextMimeData(buffer.SelectedText(), Document().Encoding()));
    dragData_ = drag->mimeData();
    dragSource_ = true;
    const Qt::DropAction result = RunDrag(*drag);
    dragData_ = nullptr;
    const Shown before = CurrentlyShown();
    if (result == Qt::IgnoreAction)
        buffer.ClearSelection();
    else if (result == Qt::MoveAction && dragSource_ && core_.Editable())
        buffer.RemoveSelection(); // the text went to another window
    dragSource_ = false;
    drag->deleteLater();
    core_.BringCaretIntoView();
    Refresh(before);
}

bool EditView::AcceptsDrop(const QDropEvent& event) const
{
    return core_.Editable() && event.mimeData() && event.mimeData()->hasFormat(QStringLiteral("text/plain"));
}

void EditView::ShowDropCaret(const QPoint& point)
{
    dropAt_ = core_.DropPositionAt(point.x(), point.y());
    // In the view the drag came from, no drop into the dragged text itself.
    const TextRange dragged = core_.Buffer().SelectionRange();
    dropHidden_ = dragSource_ && core_.Buffer().HasSelection() && dropAt_ > dragged.start && dropAt_ < dragged.end;
    dropOver_ = true;
    viewport()->update();
}

void EditView::EndDropCaret()
{
    dropOver_ = false;
    autoScroll_.stop();
    viewport()->update();
}

void EditView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!AcceptsDrop(*event)) {
        event->ignore();
        return;
    }
    ShowDropCaret(event->position().toPoint());
    event->setDropAction(DropActionFor(*event));
    event->accept();
}

void EditView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!AcceptsDrop(*event)) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    ShowDropCaret(at);
    if (const int interval = core_.DragScrollAt(at.y()); interval > 0)
        autoScroll_.start(interval);
    else
        autoScroll_.stop();
    if (dropHidden_) {
        event->ignore();
        return;
    }
    event->setDropAction(DropActionFor(*event));
    event->accept();
}

void EditView::dragLeaveEvent(QDragLeaveEvent* event)
{
    EndDropCaret();
    event->accept();
}

void EditView::dropEvent(QDropEvent* event)
{
    const std::optional<std::string> text = AcceptsDrop(*event) ? TextFromMimeData(*event->mimeData(), Document().Encoding())
                                                                  : std::nullopt;
    ShowDropCaret(event->position().toPoint());
    EndDropCaret();
    if (!text || dropHidden_) {
        event->ignore();
        return;
    }
    const Shown before = CurrentlyShown();
    EditBuffer& buffer = core_.Buffer();
    const Qt::DropAction action = DropActionFor(*event);
    if (dragSource_ && event->mimeData() == dragData_ && action == Qt::MoveAction) {
        // Within the view the dragged text itself moves, not its copy.
        const std::string moved = buffer.SelectedText();
        buffer.Drop(dropAt_, moved, buffer.SelectionRange());
        dragSource_ = false; // nothing more to remove when the drag ends
    } else {
        buffer.Drop(dropAt_, *text);
    }
    event->setDropAction(action);
    event->accept();
    setFocus(Qt::OtherFocusReason);
    core_.BringCaretIntoView();
    Refresh(before);
}

} // namespace editor
