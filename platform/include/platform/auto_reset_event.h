// An event that one thread sets and another waits for; a wait that sees it
// set takes it back, so each set wakes one wait (the Win32 auto-reset kind).
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace platform {

class AutoResetEvent {
public:
    void Set();
    void Reset();
    // Waits until the event is set and clears it.
    void Wait();
    // False when `limit` passed first; the event is then left as it was.
    bool WaitFor(std::chrono::milliseconds limit);

private:
    std::mutex lock_;
    std::condition_variable changed_;
    bool set_ = false;
};

} // namespace platform
