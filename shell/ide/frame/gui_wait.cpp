#include "ide/frame/gui_wait.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace shell {

bool WaitProcessingEvents(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    if (done())
        return true;
    const QDeadlineTimer deadline(limit);
    QEventLoop loop;
    // `done` may change without any event arriving: look every few
    // milliseconds. The user's input waits; everything else is handled.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || deadline.hasExpired())
            loop.quit();
    });
    poll.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return done();
}

} // namespace shell
