#include "ide/frame/mdi_client.h"

#include <QKeyEvent>

namespace shell {

namespace {

constexpr Qt::KeyboardModifiers kHeldKeys = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;

bool IsCtrlTab(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Tab && (key.modifiers() & Qt::ControlModifier);
}

// Ctrl+Shift+Tab (Shift+Tab comes as Backtab) and Ctrl+Shift+F6.
bool IsPreviousWindowKey(const QKeyEvent& key)
{
    return (key.modifiers() & kHeldKeys) == (Qt::ControlModifier | Qt::ShiftModifier) &&
           (key.key() == Qt::Key_Backtab || key.key() == Qt::Key_Tab || key.key() == Qt::Key_F6);
}

} // namespace

// QMdiArea watches every key of the application for its switching. Ctrl+Tab
// goes on to its window, whose view or key table runs the command; the
// Shift forms are the client's own keys and go the other way round.
bool MdiClient::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QMdiArea::eventFilter(object, event);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (IsPreviousWindowKey(key)) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (event->type() != QEvent::KeyPress || !widget || widget->window() != window())
            return false;
        activatePreviousSubWindow();
        return true;
    }
    if (IsCtrlTab(key))
        return false;
    return QMdiArea::eventFilter(object, event);
}

} // namespace shell
