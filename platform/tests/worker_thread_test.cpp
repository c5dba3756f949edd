// The worker thread: the main thread's stack size, an alternate signal stack
// of its own, and a stack overflow on it that reaches the fatal-signal handler.
#include "platform/worker_thread.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <climits>

namespace platform {
namespace {

TEST(WorkerThreadTest, RunsWithTheMainThreadsStackAndAnAlternateSignalStack)
{
    std::size_t stackSize = 0;
    stack_t alternate{};
    bool ran = false;
    WorkerThread worker([&] {
        pthread_attr_t attributes;
        pthread_getattr_np(pthread_self(), &attributes);
        pthread_attr_getstacksize(&attributes, &stackSize);
        pthread_attr_destroy(&attributes);
        sigaltstack(nullptr, &alternate);
        ran = true;
    });
    worker.Join();
    ASSERT_TRUE(ran);
    EXPECT_GE(stackSize, MainThreadStackSize());
    EXPECT_EQ(alternate.ss_flags & SS_DISABLE, 0);
    EXPECT_NE(alternate.ss_sp, nullptr);
}

void OnOverflow(int)
{
    constexpr char text[] = "reported on the alternate stack\n";
    (void)!::write(STDERR_FILENO, text, sizeof text - 1);
    ::_exit(3);
}

std::atomic<int> depthSink{0};

// Recurses until the stack is gone; the frame's array keeps the compiler
// from making it a loop.
int Recurse(int depth)
{
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    depthSink = depth;
    return depth < INT_MAX ? Recurse(depth + 1) + frame[0] : 0;
}

TEST(WorkerThreadDeathTest, AStackOverflowReachesTheHandler)
{
    EXPECT_EXIT(
        {
            struct sigaction action{};
            action.sa_handler = OnOverflow;
            action.sa_flags = SA_ONSTACK;
            sigemptyset(&action.sa_mask);
            sigaction(SIGSEGV, &action, nullptr);
            WorkerThread worker([] { Recurse(0); });
        },
        ::testing::ExitedWithCode(3), "reported on the alternate stack");
}

} // namespace
} // namespace platform
