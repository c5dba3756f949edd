#include "engine_fakes.h"

#include <gtest/gtest.h>

#include <future>

namespace debugger::testing {
namespace {

struct StarterFixture {
    GuiLog log;
    FakeFrame frame{log};
    FakeRunWindow runWindow{log};
    DebugRunState run;
};

TEST(WorkerStarter, AWorkerThatEndsWithinItsHeadStartIsJoinedAndShowsNothing)
{
    StarterFixture f;
    f.run.busy = 1;
    bool ran = false;
    {
        WorkerStarter starter(f.run, f.frame, f.runWindow, 5s);
        starter.StartWorkerThread([&ran](WorkerLaunch&) { ran = true; });
        EXPECT_TRUE(starter.WaitForAll(0ms));
    }
    EXPECT_TRUE(ran);
    f.frame.PumpUntil([] { return true; });
    EXPECT_TRUE(f.log.Entries().empty());
}

TEST(WorkerStarter, ALongerWorkerShowsTheRunWindowBeforeItsHideUnlessAnAnimationOwnsTheDebugger)
{
    struct Case {
        int animateActive;
        std::vector<std::string> log;
    };
    for (const Case& c : {Case{0, {"show", "hide"}}, Case{1, {"hide"}}}) {
        StarterFixture f;
        f.run.busy = 1;
        f.run.animateActive = c.animateActive;
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        WorkerStarter starter(f.run, f.frame, f.runWindow, 1ms);
        starter.StartWorkerThread([released](WorkerLaunch& launch) {
            released.wait();
            launch.HideRunWindow();
        });
        release.set_value();
        ASSERT_TRUE(f.frame.PumpUntil([&f] { return f.log.Count("hide") == 1; }));
        EXPECT_EQ(f.log.Entries(), c.log) << "animateActive " << c.animateActive;
    }
}

TEST(WorkerStarter, AWorkerThatDoesNotEndIsLeftBehindAtTheExitLimit)
{
    StarterFixture f;
    auto release = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = release->get_future().share();
    {
        WorkerStarter starter(f.run, f.frame, f.runWindow, 1ms);
        starter.exitLimit = 10ms;
        starter.StartThread([released] { released.wait(); });
        EXPECT_FALSE(starter.WaitForAll(0ms));
    }
    // The starter is gone; the worker still ends without touching it.
    release->set_value();
}

} // namespace
} // namespace debugger::testing
