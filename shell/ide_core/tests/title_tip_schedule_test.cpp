/*
 * Drives the tip's timing with chosen clock values instead of waiting: Post stores a text, the
 * next OnIdle returns it in show, and a later OnIdle reports hide.
 */
#include "ide_core/title_tip_schedule.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

using namespace std::chrono_literals;

TEST(TitleTipScheduleTest, ShownByTheNextPassHiddenByTheFirstPassAfterOneSecond)
{
    TitleTipSchedule tip;
    const auto t0 = TitleTipSchedule::Clock::time_point{} + 1h;
    EXPECT_FALSE(tip.OnIdle(t0).show.has_value());

    tip.Post("C:/src/demo.asm");
    TitleTipSchedule::Step step = tip.OnIdle(t0);
    EXPECT_EQ(step.show, "C:/src/demo.asm");
    EXPECT_FALSE(step.hide);
    // The limit is exclusive: exactly 1000 ms keeps the tip, 1001 ms hides it, and later passes do
    // not report the hide again.
    EXPECT_FALSE(tip.OnIdle(t0 + 1000ms).hide);
    EXPECT_TRUE(tip.Pending());
    EXPECT_TRUE(tip.OnIdle(t0 + 1001ms).hide);
    EXPECT_FALSE(tip.Pending());
    EXPECT_FALSE(tip.OnIdle(t0 + 5000ms).hide);

    // A new text while one is shown replaces it and starts the time again.
    tip.Post("one");
    tip.OnIdle(t0);
    tip.Post("two");
    EXPECT_EQ(tip.OnIdle(t0 + 900ms).show, "two");
    // Counted from the first tip, 1500 ms would be too late; counted from 900 ms, the second ends
    // at 1900 ms.
    EXPECT_FALSE(tip.OnIdle(t0 + 1500ms).hide);
    EXPECT_TRUE(tip.OnIdle(t0 + 1901ms).hide);
}

TEST(TitleTipScheduleTest, AnArmedHideWaitsForTheTipsSecondAndForAPendingText)
{
    TitleTipSchedule tip;
    const auto t0 = TitleTipSchedule::Clock::time_point{} + 1h;
    tip.Post("one");
    tip.OnIdle(t0);
    tip.OnIdle(t0 + 1001ms);
    tip.ArmHide();
    EXPECT_TRUE(tip.OnIdle(t0 + 1100ms).hide);

    tip.Post("two");
    tip.ArmHide();
    // The pending text wins over the armed hide, which then waits out the new tip's own second.
    EXPECT_EQ(tip.OnIdle(t0 + 2000ms).show, "two");
    EXPECT_FALSE(tip.OnIdle(t0 + 2500ms).hide);
    EXPECT_TRUE(tip.OnIdle(t0 + 3001ms).hide);
}

} // namespace
} // namespace shell
