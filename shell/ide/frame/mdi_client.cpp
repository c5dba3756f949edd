#include "ide/frame/mdi_client.h"

#include <QKeyEvent>

namespace shell {

namespace {

bool IsCtrlTab(const QEvent& event)
{
    if (event.type() != QEvent::KeyPress && event.type() != QEvent::KeyRelease)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    return key.key() == Qt::Key_Tab && (key.modifiers() & Qt::ControlModifier);
}

} // namespace

// QMdiArea watches every key of the application for its switching; this key
// goes on to its window, whose view or key table runs the command.
bool MdiClient::eventFilter(QObject* object, QEvent* event)
{
    if (IsCtrlTab(*event))
        return false;
    return QMdiArea::eventFilter(object, event);
}

} // namespace shell
