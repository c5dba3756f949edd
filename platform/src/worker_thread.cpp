/*
 * Runs a function on a pthread with a stack sized after the main thread's limit and with an
 * alternate signal stack. The new thread works on the State that the WorkerThread owns, so the
 * destructor joins before State is freed.
 */
#include "platform/worker_thread.h"

#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <climits>
#include <system_error>
#include <vector>

namespace platform {

namespace {

// 64 MiB, for when the stack limit is infinite or cannot be read.
constexpr std::size_t kUnlimitedStackSize = std::size_t(64) << 20;

// The calling thread's alternate signal stack while the object lives.
class AlternateSignalStack {
public:
    AlternateSignalStack() : memory_(std::max<std::size_t>(SIGSTKSZ, 64 * 1024))
    {
        stack_t stack{};
        stack.ss_sp = memory_.data();
        stack.ss_size = memory_.size();
        ::sigaltstack(&stack, nullptr);
    }
    ~AlternateSignalStack()
    {
        stack_t off{};
        // Must be switched off before memory_ is freed, or a signal handler could run on freed
        // memory.
        off.ss_flags = SS_DISABLE;
        ::sigaltstack(&off, nullptr);
    }
    AlternateSignalStack(const AlternateSignalStack&) = delete;
    AlternateSignalStack& operator=(const AlternateSignalStack&) = delete;

private:
    std::vector<char> memory_;
};

} // namespace

struct WorkerThread::State {
    std::function<void()> work;
    pthread_t thread{};
    bool joinable = false;

    static void* Run(void* self)
    {
        AlternateSignalStack alternate;
        static_cast<State*>(self)->work();
        return nullptr;
    }
};

std::size_t MainThreadStackSize()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return kUnlimitedStackSize;
    return static_cast<std::size_t>(limit.rlim_cur);
}

WorkerThread::WorkerThread(std::function<void()> work) : state_(std::make_unique<State>())
{
    state_->work = std::move(work);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // pthread_attr_setstacksize refuses sizes below PTHREAD_STACK_MIN, so a smaller limit is
    // raised to it.
    pthread_attr_setstacksize(&attributes, std::max<std::size_t>(MainThreadStackSize(), PTHREAD_STACK_MIN));
    const int error = ::pthread_create(&state_->thread, &attributes, &State::Run, state_.get());
    pthread_attr_destroy(&attributes);
    // pthread_create returns its error code instead of setting errno.
    if (error != 0)
        throw std::system_error(error, std::generic_category(), "pthread_create");
    state_->joinable = true;
}

WorkerThread::~WorkerThread() { Join(); }

// A second call does nothing, so the destructor may follow an explicit Join.
void WorkerThread::Join()
{
    if (!state_->joinable)
        return;
    ::pthread_join(state_->thread, nullptr);
    state_->joinable = false;
}

} // namespace platform
