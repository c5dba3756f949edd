// Keys, the input method, the mouse and the wheel of a view. The view takes
// the keys it handles before the frame's shortcuts see them, so that each
// acts once.
#include "editor/edit_view.h"

#include "editor/cmedit_doc.h"
#include "editor/text_codec.h"
#include "editor/view_command_ids.h"
#include "editor/view_environment.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace editor {

namespace {

// Carries over only Shift and Ctrl from the modifiers, so Alt and Meta are not visible in the
// result. A key without a case below leaves press.key as KeyPress sets it by default.
KeyPress MapKey(const QKeyEvent& event)
{
    KeyPress press;
    press.shift = event.modifiers() & Qt::ShiftModifier;
    press.ctrl = event.modifiers() & Qt::ControlModifier;
    const int key = event.key();
    switch (key) {
    case Qt::Key_PageUp: press.key = ViewKey::PageUp; break;
    case Qt::Key_PageDown: press.key = ViewKey::PageDown; break;
    case Qt::Key_End: press.key = ViewKey::End; break;
    case Qt::Key_Home: press.key = ViewKey::Home; break;
    case Qt::Key_Left: press.key = ViewKey::Left; break;
    case Qt::Key_Right: press.key = ViewKey::Right; break;
    case Qt::Key_Up: press.key = ViewKey::Up; break;
    case Qt::Key_Down: press.key = ViewKey::Down; break;
    case Qt::Key_Insert: press.key = ViewKey::Insert; break;
    case Qt::Key_Delete: press.key = ViewKey::Delete; break;
    case Qt::Key_Backspace: press.key = ViewKey::Backspace; break;
    case Qt::Key_Shift: press.key = ViewKey::Shift; break;
    case Qt::Key_F2: press.key = ViewKey::F2; break;
    case Qt::Key_F4: press.key = ViewKey::F4; break;
    case Qt::Key_F6: press.key = ViewKey::F6; break;
    case Qt::Key_Tab: press.key = ViewKey::Tab; break;
    // These keys all share one value, so the core cannot tell Escape from Pause, for example.
    case Qt::Key_Escape:
    case Qt::Key_Pause:
    case Qt::Key_CapsLock:
    case Qt::Key_Clear:
    case Qt::Key_Select:
    case Qt::Key_Print:
    case Qt::Key_Execute:
    case Qt::Key_SysReq:
    case Qt::Key_Help:
    case Qt::Key_Henkan:
    case Qt::Key_Muhenkan:
    case Qt::Key_Mode_switch: press.key = ViewKey::Swallowed; break;
    default:
        // Qt's letter codes run from A to Z without gaps and are the same with or without Shift.
        // Key_C is two past Key_A and gives 'A' + 2 = 'C'; Shift shows only in press.shift.
        if (key >= Qt::Key_A && key <= Qt::Key_Z) {
            press.key = ViewKey::Letter;
            press.letter = static_cast<char>('A' + (key - Qt::Key_A));
        }
        break;
    }
    return press;
}

// The text a key types: Enter, Tab, and printable text without Ctrl or Alt.
QString TypedText(const QKeyEvent& event)
{
    // This test comes first so that Ctrl+Enter or Ctrl+Tab types nothing either.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    // Enter and Tab are answered by key code because their own text is a control character, which
    // the loop below refuses. Both Enter keys yield a lone carriage return.
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        return QStringLiteral("\r");
    if (event.key() == Qt::Key_Tab)
        return QStringLiteral("\t");
    const QString text = event.text();
    // One control character rejects the whole text, so Escape (0x1B) or Delete (0x7F) counts as
    // typing nothing.
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return {};
    return text;
}

} // namespace

bool EditView::event(QEvent* event)
{
    // Accepting a ShortcutOverride makes Qt deliver the key as an ordinary key press instead of
    // running a shortcut. The three tests mirror the branches of keyPressEvent and have to stay in
    // step with them: a key handled there but not claimed here can be lost to a shortcut.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (core_.TakesKey(MapKey(*key)) || !TypedText(*key).isEmpty() || key->key() == Qt::Key_Backtab) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

// Closing wins over a command in the same outcome, and a command of 0 means there is none.
// keyPressEvent calls this last, so it does nothing more with the view after CloseWindow.
void EditView::RunKeyOutcome(const KeyOutcome& outcome)
{
    if (outcome.closeWindow)
        CloseWindow();
    else if (outcome.command == ID_NEXT_WINDOW)
        core_.Environment().Frame().RunFrameCommand(outcome.command);
    else if (outcome.command != 0)
        OnCommand(outcome.command);
}

// The core takes bytes, so the text is first put into the document's encoding. Both callers ask
// LetTypedTextIn before they come here.
void EditView::TypeText(const QString& text)
{
    const Shown before = CurrentlyShown();
    core_.TypeBytes(EncodeText(text, Document().Encoding()));
    Refresh(before);
}

void EditView::keyPressEvent(QKeyEvent* event)
{
    ApplyTip(core_.SuppressTip());
    const Shown before = CurrentlyShown();
    // Qt reports Shift+Tab as a key of its own, for which MapKey has no case, so it goes to the
    // core directly.
    if (event->key() == Qt::Key_Backtab) {
        core_.BackTab();
        Refresh(before);
        return;
    }
    // The core sees the key before it can count as text; only what it leaves unhandled falls
    // through to typing.
    const KeyOutcome outcome = core_.KeyDown(MapKey(*event));
    if (outcome.handled) {
        Refresh(before);
        RunKeyOutcome(outcome);
        return;
    }
    if (const QString text = TypedText(*event); !text.isEmpty()) {
        if (LetTypedTextIn())
            TypeText(text);
        // A typing key is used up even when LetTypedTextIn refuses the text, so it does not travel
        // on to the parent widget.
        return;
    }
    event->ignore();
}

void EditView::inputMethodEvent(QInputMethodEvent* event)
{
    // Only committed text enters the document; the text still being composed is ignored. One event
    // may commit several characters, which are then typed in one call.
    if (!event->commitString().isEmpty() && LetTypedTextIn())
        TypeText(event->commitString());
    event->accept();
}

QVariant EditView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // The input method places its windows by this rectangle, which is the character cell at the
    // caret.
    if (query == Qt::ImCursorRectangle) {
        const CellPosition caret = core_.Caret();
        return QRect(core_.XOfColumn(caret.column), core_.YOfLine(caret.line), core_.CharWidth(), core_.LineHeight());
    }
    if (query == Qt::ImEnabled)
        return core_.Editable();
    return QAbstractScrollArea::inputMethodQuery(query);
}

// The tip's position is relative to the viewport, while the frame wants screen coordinates. An
// action that is neither Show nor Hide leaves the tip as it is.
void EditView::ApplyTip(const TipAction& tip)
{
    ViewFrameHost& frame = core_.Environment().Frame();
    if (tip.kind == TipAction::Show) {
        const QPoint at = viewport()->mapToGlobal(QPoint(tip.x, tip.y));
        frame.ShowTitleTip(tip.text, at.x(), at.y());
    } else if (tip.kind == TipAction::Hide) {
        frame.HideTitleTip();
    }
}

void EditView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const Shown before = CurrentlyShown();
    const QPoint at = event->position().toPoint();
    // A click into a window that is not active yet activates it and counts.
    if (!hasFocus()) {
        activateWindow();
        setFocus(Qt::MouseFocusReason);
    }
    const PressResult result = core_.ButtonDown(at.x(), at.y(), event->modifiers() & Qt::ShiftModifier, true);
    // The press is left undecided here: mouseMoveEvent turns it into a drag, or mouseReleaseEvent
    // treats it as a click.
    if (result == PressResult::StartDrag) {
        // The drag starts once the pointer moves; a click leaves the selection.
        dragPending_ = true;
        dragStart_ = at;
    }
    Refresh(before);
}

void EditView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const Shown before = CurrentlyShown();
    if (dragPending_) {
        // The distance is the sum of both axes: with a threshold of 10, a move by 6 and 4 starts
        // the drag.
        if ((at - dragStart_).manhattanLength() >= QApplication::startDragDistance()) {
            // StartDrag does not return until the drag is over, and Qt keeps the button's release
            // to itself meanwhile. So the pending flag and the core's pressed state are both
            // cleared first.
            dragPending_ = false;
            core_.ButtonUp();
            StartDrag();
        }
        // While the press is undecided, neither the selection, the tip nor the pointer shape
        // changes.
        return;
    }
    if (core_.Captured()) {
        const int interval = core_.ButtonMove(at.x(), at.y());
        // A positive interval keeps the view scrolling on a timer while the pointer rests;
        // otherwise the timer has to stop.
        if (interval > 0)
            autoScroll_.start(interval);
        else
            autoScroll_.stop();
        Refresh(before);
    } else {
        ApplyTip(core_.Hover(at.x(), at.y(), event->modifiers() & Qt::ShiftModifier, viewport()->rect().contains(at)));
    }
    viewport()->setCursor(core_.PointerAt(at.x(), at.y()) == Pointer::Arrow ? Qt::ArrowCursor : Qt::IBeamCursor);
}

void EditView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const Shown before = CurrentlyShown();
    // The pointer never moved far enough for a drag, so this was a click into the selection, and
    // the selection is cleared.
    if (dragPending_) {
        dragPending_ = false;
        core_.Buffer().ClearSelection();
    }
    core_.ButtonUp();
    autoScroll_.stop();
    Refresh(before);
}

void EditView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this event in place of the second press, and a release still follows it, so
    // ButtonUp is reached through mouseReleaseEvent.
    if (event->button() != Qt::LeftButton)
        return;
    const Shown before = CurrentlyShown();
    const QPoint at = event->position().toPoint();
    core_.DoubleClick(at.x(), at.y());
    Refresh(before);
}

void EditView::wheelEvent(QWheelEvent* event)
{
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (shift || ctrl) {
        event->ignore();
        return;
    }
    // Fine wheels and touchpads send parts of a notch, which are saved up until they make a whole
    // one. With 120 to a notch, three deltas of 50 give 0, 0 and then 1 notch with 30 left over.
    // Division and remainder both round toward zero, so -150 gives -1 and leaves -30.
    wheelRemainder_ += event->angleDelta().y();
    const int notches = wheelRemainder_ / QWheelEvent::DefaultDeltasPerStep;
    wheelRemainder_ %= QWheelEvent::DefaultDeltasPerStep;
    const Shown before = CurrentlyShown();
    core_.Wheel(notches, QApplication::wheelScrollLines(), shift, ctrl);
    Refresh(before);
    event->accept();
}

void EditView::leaveEvent(QEvent* event)
{
    // The last argument says that the pointer is outside the viewport, so the position does not
    // name a real point.
    ApplyTip(core_.Hover(-1, -1, false, false));
    QAbstractScrollArea::leaveEvent(event);
}

} // namespace editor
