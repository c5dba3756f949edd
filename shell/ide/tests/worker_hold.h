// Holds a build's worker as it begins a given file, so that a test acts as
// a user would while the build runs, at a known point of it.
#pragma once

#include "ide/build_ui/build_progress_relay.h"

#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

namespace shell::testing {

class WorkerHold {
public:
    // Holds the worker at the first file whose path ends with `fileEnd`.
    WorkerHold(BuildProgressRelay& relay, std::string fileEnd) : relay_(relay)
    {
        relay_.SetFileProbe([this, fileEnd = std::move(fileEnd)](const std::string& path) {
            if (!path.ends_with(fileEnd))
                return;
            std::unique_lock lock(mutex_);
            if (reached_)
                return;
            reached_ = true;
            // The bound only keeps a broken test from hanging.
            changed_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
        });
    }
    ~WorkerHold()
    {
        Release();
        relay_.SetFileProbe(nullptr);
    }

    // Once the worker is held, `during` runs on the GUI thread (from the
    // build's event loop), then the worker goes on.
    void WhileHeld(std::function<void()> during)
    {
        poll_.setInterval(1);
        QObject::connect(&poll_, &QTimer::timeout, &poll_, [this, during = std::move(during)] {
            if (!Reached())
                return;
            poll_.stop();
            during();
            Release();
        });
        poll_.start();
    }

    bool Reached()
    {
        std::lock_guard lock(mutex_);
        return reached_;
    }
    void Release()
    {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

private:
    BuildProgressRelay& relay_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool reached_ = false;
    bool released_ = false;
    QTimer poll_;
};

} // namespace shell::testing
