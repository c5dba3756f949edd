// A thread for long work that may recurse deeply (a build): its stack is as
// large as the main thread's may grow, and it has an alternate signal stack
// of its own, so that a fatal-signal handler installed with SA_ONSTACK also
// runs when this thread overflows its stack.
#pragma once

#include <functional>
#include <memory>

namespace platform {

class WorkerThread {
public:
    // Starts `work`; throws std::system_error when no thread can be made.
    explicit WorkerThread(std::function<void()> work);
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;
    // Joins.
    ~WorkerThread();

    void Join();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The main thread's stack limit in bytes (the soft RLIMIT_STACK; a fixed
// 64 MiB when it is unlimited).
std::size_t MainThreadStackSize();

} // namespace platform
