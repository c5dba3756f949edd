#include "ide/build_ui/worker_build_runner.h"

#include "ide/build_ui/build_progress_relay.h"

#include <QEventLoop>
#include <QMetaObject>

#include <atomic>
#include <exception>
#include <thread>

namespace shell {

void WorkerBuildRunner::Run(const std::function<void()>& work)
{
    progress_.WorkerStarted();
    QEventLoop loop;
    std::atomic<bool> done{false};
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
        // Posted after everything the work posted, so all of it is handled
        // before the loop ends.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // An application exit ends every loop; the worker must end first.
    while (!done)
        loop.exec();
    worker.join();
    progress_.WorkerEnded();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace shell
