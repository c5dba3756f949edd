/*
 * Swallows auto-repeated key events application-wide while a run flag is set, and passes
 * everything else on.
 */
#include "ide/debugging/key_repeat_filter.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace shell {

KeyRepeatFilter::KeyRepeatFilter(const debugger::RunFlag& active) : active_(active)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool KeyRepeatFilter::eventFilter(QObject* watched, QEvent* event)
{
    // The type test must precede the cast, since only key events have isAutoRepeat(); a first
    // press still passes.
    if (active_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
        && static_cast<QKeyEvent*>(event)->isAutoRepeat())
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace shell
