/*
 * A flag under a mutex, with a condition variable to sleep on. The waiter that sees it set clears
 * it under the same lock, so several Sets before one wait release a single waiter.
 */
#include "platform/auto_reset_event.h"

namespace platform {

void AutoResetEvent::Set()
{
    {
        std::lock_guard<std::mutex> guard(lock_);
        set_ = true;
    }
    changed_.notify_one();
}

void AutoResetEvent::Reset()
{
    std::lock_guard<std::mutex> guard(lock_);
    set_ = false;
}

void AutoResetEvent::Wait()
{
    std::unique_lock<std::mutex> guard(lock_);
    changed_.wait(guard, [this] { return set_; });
    set_ = false;
}

bool AutoResetEvent::WaitFor(std::chrono::milliseconds limit)
{
    std::unique_lock<std::mutex> guard(lock_);
    if (!changed_.wait_for(guard, limit, [this] { return set_; }))
        return false;
    set_ = false;
    return true;
}

} // namespace platform
