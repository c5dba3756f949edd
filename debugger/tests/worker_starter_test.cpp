/*
 * Checks what a starter does with a worker depending on how long it lasts: within the head start,
 * beyond it, or beyond the exit limit. The fake frame and run window write to one log, and the
 * tests pump the frame before they read it.
 */
#include "engine_fakes.h"

#include <gtest/gtest.h>


namespace debugger::testing {
namespace {

struct StarterFixture {
    // Declared first because the frame and the run window are built on it.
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
    // Pumps once, so that a show still waiting in the frame would reach the log before the check.
    f.frame.PumpUntil([] { return true; });
    EXPECT_TRUE(f.log.Entries().empty());
}

TEST(WorkerStarter, ALongerWorkerShowsTheRunWindowBeforeItsHideUnlessAnAnimationOwnsTheDebugger)
{
    struct Case {
        int animateActive;
        std::vector<std::string> log;
    };
    // With animateActive at 1 the show is left out, but the worker's hide still arrives.
    for (const Case& c : {Case{0, {"show", "hide"}}, Case{1, {"hide"}}}) {
        StarterFixture f;
        f.run.busy = 1;
        f.run.animateActive = c.animateActive;
        Gate gate;
        WorkerStarter starter(f.run, f.frame, f.runWindow, 1ms);
        starter.StartWorkerThread([wait = gate.Waiter()](WorkerLaunch& launch) {
            wait();
            launch.HideRunWindow();
        });
        gate.Open();
        ASSERT_TRUE(f.frame.PumpUntil([&f] { return f.log.Count("hide") == 1; }));
        EXPECT_EQ(f.log.Entries(), c.log) << "animateActive " << c.animateActive;
    }
}

TEST(WorkerStarter, AWorkerThatDoesNotEndIsLeftBehindAtTheExitLimit)
{
    StarterFixture f;
    // Outlives the starter, so the worker left behind can still be released.
    Gate gate;
    {
        WorkerStarter starter(f.run, f.frame, f.runWindow, 1ms);
        // Keeps the starter's destructor from waiting long for a worker that is still blocked.
        starter.exitLimit = 10ms;
        starter.StartThread(gate.Waiter());
        EXPECT_FALSE(starter.WaitForAll(0ms));
    }
    // The starter is gone; the worker still ends without touching it.
    gate.Open();
}

} // namespace
} // namespace debugger::testing
