/*
 * Runs command sequences and animations on the engine's worker threads against fakes of the
 * target, the image and the frame. A test replaces an action with one that counts or waits, starts
 * the work, and lets it finish with `Settle` before reading the counters, the log and the shared
 * run flags. Frame notices link the two sides: a handler can break a run at a stop, and a closing
 * frame must not leave a worker waiting. However a sequence ends, its busy and active flags have
 * to be down again.
 */
#include "engine_fakes.h"

#include "platform/recording_presenter.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace debugger::testing {
namespace {

// The command line's run: a session start, then one Go.
struct CommandRun : EngineFixture {
    CommandRun()
    {
        // With an ICE present the run uses the ICE column, so the counting Go must be set in that
        // column to be reached.
        target.icePresent = true;
        engine.Actions().Set(kGo, kIceColumn, [this] {
            ++goes;
            log.Add("go");
        });
    }
    // Atomic because the action may run on a worker while the test reads the count from its own
    // thread.
    std::atomic<int> goes{0};
};

TEST(CommandThread, StartsASessionThenGoesAndWaitsForEach)
{
    CommandRun f;
    f.engine.CommandSequence().StartCommandThread(kCommandSessionThenGo);
    // The flag must already be up when the start returns, so a caller can tell at once that a
    // sequence is on.
    EXPECT_EQ(f.run.commandThreadActive, 1);
    f.Settle();
    EXPECT_EQ(f.goes, 1);
    EXPECT_EQ(f.run.commandThreadActive, 0);
    EXPECT_EQ(f.run.busy, 0);
    EXPECT_EQ(f.run.animateActive, 0);
    std::vector<std::string> log = f.log.Entries();
    // `rfind` from position 0 is a prefix test. Entries other than "code" notices and "go" are
    // dropped, leaving the order that matters: a "code 1" separates the session start from the Go,
    // and another follows it.
    log.erase(std::remove_if(log.begin(), log.end(), [](const std::string& e) { return e.rfind("code", 0) != 0 && e != "go"; }),
              log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"code 3", "code 1", "go", "code 1"}));
}

TEST(CommandThread, AProgramCounterOffAStatementStillEndsTheSequence)
{
    CommandRun f;
    // With address 0 marked as data, the program counter is not on a statement and Go is not
    // carried out. The sequence must still clear its flags.
    f.image.records[0].mark = assembler::kMarkData;
    f.engine.CommandSequence().StartCommandThread(kCommandSessionThenGo);
    f.Settle();
    EXPECT_EQ(f.goes, 0);
    EXPECT_EQ(f.run.commandThreadActive, 0);
    EXPECT_EQ(f.run.busy, 0);
}

TEST(CommandThread, AStopBetweenSessionAndGoEndsTheSequence)
{
    CommandRun f;
    // The first stop notice comes from the session start, so the break falls before the Go. It
    // cancels the rest of the sequence but leaves the session open.
    f.frame.handler = [&f](const FrameNotice& notice) {
        if (notice.code == kFrameRunStopped)
            f.engine.Runs().BreakRun();
    };
    f.engine.CommandSequence().StartCommandThread(kCommandSessionThenGo);
    f.Settle();
    EXPECT_EQ(f.goes, 0);
    EXPECT_EQ(f.run.sessionActive, 1);
}

TEST(CommandThread, ClosingWhileAWorkerWaitsForTheFrameEndsTheSequence)
{
    CommandRun f;
    f.engine.CommandSequence().StartCommandThread(kCommandSessionThenGo);
    // Nobody handles the frame's notices any more: the sends give up.
    f.frame.BeginClosing();
    // The wait has a limit, so a worker stuck on the frame fails the test instead of hanging it.
    EXPECT_TRUE(f.engine.Workers().WaitForAll(5s));
    EXPECT_EQ(f.run.commandThreadActive, 0);
    EXPECT_EQ(f.run.busy, 0);
}

TEST(CommandThread, ASequenceStartedWhileARunIsOnWaitsForItsEnd)
{
    CommandRun f;
    f.StartIceSession();
    // The gate holds the step inside its action, so the sequence is sure to start while a run is
    // on. It must wait and then still do its Go, not be dropped.
    Gate gate;
    f.engine.Actions().Set(kStepInto, kIceColumn, gate.Waiter());
    f.engine.Runs().RunOperation(kStepInto);
    f.engine.CommandSequence().StartCommandThread(kCommandSessionThenGo);
    gate.Open();
    f.Settle();
    EXPECT_EQ(f.goes, 1);
    EXPECT_EQ(f.run.commandThreadActive, 0);
}

TEST(Animation, StepsUntilBreakAndHoldsTheDebuggerBusy)
{
    EngineFixture f;
    f.StartIceSession();
    std::atomic<int> steps{0};
    std::atomic<bool> heldBusy{true};
    f.engine.Actions().Set(kStepOver, kIceColumn, [&] {
        ++steps;
        // Gathers over all steps: one step that sees either flag down makes it false for good.
        heldBusy = heldBusy && f.run.busy && f.run.animateActive;
    });
    std::atomic<bool> stopAfterRelease{false};
    f.frame.handler = [&f, &steps, &stopAfterRelease](const FrameNotice& notice) {
        // The break is asked for at the stop after the third step, so a count of exactly 3 shows
        // that no further step slipped through.
        if (notice.code == kFrameRunStopped && steps == 3)
            f.engine.Commands().OnDebugBreak();
        // Stops between steps arrive with the flags still up. This one is noted when both are
        // down, after the animation has let go.
        if (notice.code == kFrameRunStopped && !f.run.busy && !f.run.animateActive)
            stopAfterRelease = true;
    };
    f.engine.Commands().OnAnimateStepOver();
    EXPECT_EQ(f.run.animateStepInto, 0);
    f.Settle();
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(heldBusy);
    EXPECT_EQ(f.run.busy, 0);
    EXPECT_EQ(f.run.animateActive, 0);
    EXPECT_TRUE(stopAfterRelease) << "the views refresh once the animation lets the target go";
    // The run window stays hidden while an animation owns the debugger.
    EXPECT_EQ(f.log.Count("show"), 1);
}

} // namespace
} // namespace debugger::testing
