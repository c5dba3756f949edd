/*
 * Checks that a set event lets one wait through and is then clear again, within one thread and
 * across two.
 */
#include "platform/auto_reset_event.h"

#include <gtest/gtest.h>

#include <thread>

namespace platform {
namespace {

using namespace std::chrono_literals;

TEST(AutoResetEvent, OneSetWakesOneWait)
{
    AutoResetEvent event;
    EXPECT_FALSE(event.WaitFor(0ms));
    event.Set();
    // Sets do not add up: the second one finds the event already set, so only one wait succeeds.
    event.Set();
    EXPECT_TRUE(event.WaitFor(0ms));
    EXPECT_FALSE(event.WaitFor(0ms));
}

TEST(AutoResetEvent, ResetTakesBackASet)
{
    AutoResetEvent event;
    event.Set();
    event.Reset();
    EXPECT_FALSE(event.WaitFor(0ms));
}

TEST(AutoResetEvent, AWaitEndsWhenAnotherThreadSets)
{
    AutoResetEvent event;
    std::thread setter([&event] { event.Set(); });
    event.Wait();
    setter.join();
    EXPECT_FALSE(event.WaitFor(0ms));
}

} // namespace
} // namespace platform
