// Work for the GUI thread from any thread: run at once on the GUI thread,
// else posted to `context`'s thread, where it runs in order with the rest.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <utility>

namespace shell {

template <typename Work> void RunOnGuiThread(QObject* context, Work work)
{
    if (QThread::currentThread() == context->thread())
        work();
    else
        QMetaObject::invokeMethod(context, std::move(work), Qt::QueuedConnection);
}

} // namespace shell
