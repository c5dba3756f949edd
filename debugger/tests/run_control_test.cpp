/*
 * Drives the engine's run commands against fakes and checks what they leave in the shared run
 * state, the log and the fake target. A command picks a column from the run state, the ICE and the
 * LU mode, and the action registered for that operation and column is what runs; the tests put
 * stubs there to count calls or sample the state. A stub has to be registered before the command
 * that reaches it. Settle stands between a command and the checks on what its run left behind,
 * while checks placed before Settle cover what the command did by itself.
 */
#include "engine_fakes.h"

#include "platform/recording_presenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace debugger::testing {
namespace {

TEST(RunColumn, ChosenByRunStateIceAndLuMode)
{
    // The LU flag picks the ICE's column in run state 2 but not in the trace state: {2, false,
    // true} gives kIceColumn, while {kTraceRunState, false, true} stays with
    // kSimulatorTraceColumn.
    struct Case {
        int runState;
        bool ice;
        bool lu;
        RunColumn column;
    };
    const Case cases[] = {
        {0, false, false, kSimulatorColumn},      {2, true, false, kIceColumn},
        {2, false, true, kIceColumn},             {kTraceRunState, false, false, kSimulatorTraceColumn},
        {kTraceRunState, true, false, kIceTraceColumn}, {kTraceRunState, false, true, kSimulatorTraceColumn},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseRunColumn(c.runState, c.ice, c.lu), c.column) << c.runState << c.ice << c.lu;
}

TEST(RunActionTable, AnEmptyCellDoesNothingAndRunToCursorHasItsOwnSlots)
{
    RunActionTable table;
    int called = 0;
    // The two stubs add 1 and 10, so the final 11 means one call of each. The empty cell and
    // kNoRunAction are called as well and add nothing.
    table.Set(kGo, kIceColumn, [&called] { called += 1; });
    table.SetRunToCursor(kIceRunToCursor, [&called] { called += 10; });
    EXPECT_FALSE(table.Has(TableSlot(kGo, kSimulatorColumn)));
    table.Call(TableSlot(kGo, kSimulatorColumn));
    table.Call(kNoRunAction);
    table.Call(TableSlot(kGo, kIceColumn));
    table.Call(RunToCursorSlot(kIceRunToCursor));
    EXPECT_EQ(called, 11);
}

TEST(RunControl, TheFirstStepOnlyStartsTheSessionAndTheSecondSteps)
{
    EngineFixture f;
    f.target.icePresent = true;
    f.shell.activeDocument = "A.ASM";
    std::atomic<int> steps{0};
    f.engine.Actions().Set(kStepInto, kIceColumn, [&steps] { ++steps; });

    f.engine.Commands().OnDebugStepInto();
    // Read before Settle: the first run state the shell received, 6, comes from the command
    // itself.
    EXPECT_EQ(f.shell.RunStates().front(), 6);
    f.Settle();
    EXPECT_EQ(f.run.sessionActive, 1);
    // The first step is used up by starting the session: sessionActive is 1, yet the registered
    // action has not run.
    EXPECT_EQ(steps, 0);

    f.engine.Commands().OnDebugStepInto();
    f.Settle();
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(f.log.Count("code 1"), 2);
    EXPECT_EQ(f.run.luSourceActive, 0);
}

TEST(RunControl, ARunHoldsTheDebuggerBusyAndSwallowsKeyRepeatsOnlyWithoutTheIce)
{
    for (const bool ice : {false, true}) {
        EngineFixture f;
        // The session flags are set by hand, so the run is tested without a session start before
        // it.
        f.run.sessionActive = 1;
        f.run.sessionCurrent = 1;
        f.run.usbIceConnected = ice ? 1 : 0;
        // The run needs a current position on a record; without one the action would not be
        // reached, as the next test shows.
        f.image.SetCurrentPosition(f.image.RecordAt(0));
        // Neither -1 is an expected value, so an action that never ran fails both checks.
        int busy = -1, hook = -1;
        const RunColumn column = ice ? kIceColumn : kSimulatorColumn;
        // Both flags are sampled inside the action because they are back at 0 when the run has
        // ended.
        f.engine.Actions().Set(kGo, column, [&] {
            busy = f.run.busy;
            hook = f.run.keyboardHook;
        });
        f.engine.Runs().RunOperation(kGo);
        f.Settle();
        EXPECT_EQ(busy, 1) << ice;
        EXPECT_EQ(hook, ice ? 0 : 1);
        EXPECT_EQ(f.run.keyboardHook, 0);
        EXPECT_EQ(f.run.busy, 0);
        // The run cleared the position's line; the action's stop shows a new one.
        EXPECT_EQ(f.image.CurrentPosition().line, 0u);
        EXPECT_EQ(f.log.Count("outside check"), 1);
    }
}

TEST(RunControl, NothingRunsWhileTheProgramCounterIsOffAStatement)
{
    // Same setup as a run that works, except that no current position is set. The empty log shows
    // that the refused operation leaves no entry either.
    EngineFixture f;
    f.run.sessionActive = 1;
    f.run.sessionCurrent = 1;
    int runs = 0;
    f.engine.Actions().Set(kStepOver, kSimulatorColumn, [&runs] { ++runs; });
    f.engine.Runs().RunOperation(kStepOver);
    f.Settle();
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(f.log.Entries().empty());
}

TEST(RunControl, CursorCommandsRefuseLinesWithoutCodeAndFilesOutsideTheBuild)
{
    struct Case {
        bool run; // Run to Cursor, else PC to Cursor
        const char* path;
        int line;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {true, "C.ASM", 10, {}},
        {true, "A.ASM", 11, {"Can't run to here !!!"}},
        {false, "C.ASM", 10, {"Can't change PC to the file !!!"}},
        {false, "A.ASM", 11, {"Can't change PC to here !!!"}},
    };
    for (const Case& c : cases) {
        platform::ScopedRecordingPresenter messages;
        EngineFixture f;
        if (c.run)
            f.engine.Runs().RunToCursor(c.path, c.line);
        else
            f.engine.Runs().SetPcToCursor(c.path, c.line);
        f.Settle();
        EXPECT_EQ(messages->Texts(), c.messages) << c.path << c.line;
        for (const auto& message : messages->Messages())
            EXPECT_EQ(message.style, platform::kMsgIconQuestion);
        // No session is active here, and the count of 0 shows that the refusal comes before a
        // device is looked for.
        EXPECT_EQ(f.target.detects, 0);
    }
}

TEST(RunControl, RunToCursorRunsToTheLinesRecordOnTheIce)
{
    EngineFixture f;
    f.StartIceSession();
    assembler::CodeRecord target;
    int line = 0;
    // Samples the state as the action finds it: by then RunToCursor has made the target line's
    // record the current position and put the line in runToLine. Checking after the run would not
    // prove that order.
    f.engine.Actions().SetRunToCursor(kIceRunToCursor, [&] {
        target = f.image.CurrentPosition();
        line = f.run.runToLine;
    });
    f.engine.Runs().RunToCursor("A.ASM", 12);
    f.Settle();
    EXPECT_EQ(target.line, 12u);
    EXPECT_EQ(target.file, 0u);
    EXPECT_EQ(line, 12);
}

TEST(RunControl, SetPcToCursorMovesTheProgramCounterAndTheIces)
{
    EngineFixture f;
    f.StartIceSession();
    // The session's start may log stops of its own, so the later check counts from here.
    const int stops = f.log.Count("code 1");
    f.engine.Runs().SetPcToCursor("A.ASM", 12);
    EXPECT_EQ(f.engine.Sim().pc, 4);
    EXPECT_EQ(f.image.CurrentPosition().line, 12u);
    EXPECT_EQ(f.target.pcSets, 1);
    EXPECT_EQ(f.run.runToLine, 12);
    EXPECT_EQ(f.log.Count("code 1"), stops + 1);
    f.Settle();
    EXPECT_EQ(f.image.mirroredPc, 4);
}

TEST(RunControl, SetPcToCursorWithoutTheIceForgetsTheSimulatorsHistory)
{
    EngineFixture f;
    f.run.luEmulatorMode = 1;
    f.image.labels["@@Start"] = 0;
    f.engine.Session().StartSessionThread();
    f.Settle();
    SimExecState& sim = f.engine.Sim();
    // Seeds the trace history and the recent list with one entry each, so that finding them empty
    // afterwards proves that SetPcToCursor cleared them.
    sim.history.Record(0, 0, 0);
    sim.recent.Note(0x20);
    f.engine.Runs().SetPcToCursor("A.ASM", 12);
    EXPECT_EQ(sim.pc, 4);
    EXPECT_EQ(SimGetTraceCount(sim), kNoTracePosition);
    // The rows are rebuilt before they are read; with the note of 0x20 gone, row 0 is -1.
    sim.recent.BuildLists(0, {}, {});
    EXPECT_EQ(sim.recent.Row(0), -1);
    EXPECT_EQ(f.target.pcSets, 0);
}

TEST(RunControl, ASessionStartedForACursorCommandAtNoCodeIsLeftWithTheStopText)
{
    platform::ScopedRecordingPresenter messages;
    EngineFixture f;
    f.target.icePresent = true;
    f.image.records[0].mark = assembler::kMarkData;
    f.engine.Runs().RunToCursor("A.ASM", 12);
    f.Settle();
    EXPECT_EQ(messages->Texts(), (std::vector<std::string>{"No Code Here, please check code !!!"}));
    EXPECT_EQ(f.run.sessionActive, 0);
    EXPECT_EQ(f.log.Count("code 4"), 1);
}

TEST(RunControl, AChangedUsbDeviceEndsDebugModeInsteadOfEachCommand)
{
    const std::vector<std::function<void(DebuggerEngine&)>> commands = {
        [](DebuggerEngine& e) { e.Commands().OnDebugReset(); },
        [](DebuggerEngine& e) { e.Commands().OnDebugStepOver(); },
        [](DebuggerEngine& e) { e.Commands().OnDebugGoOrBreak(); },
        [](DebuggerEngine& e) { e.Runs().RunToCursor("A.ASM", 12); },
        [](DebuggerEngine& e) { e.Runs().SetPcToCursor("A.ASM", 12); },
    };
    // Each command gets a fresh engine, since the one before it has ended its session.
    for (size_t i = 0; i < commands.size(); ++i) {
        EngineFixture f;
        f.StartIceSession();
        platform::ScopedRecordingPresenter messages;
        // Set only after the session is up, so the start goes normally and the command is the
        // first to meet the changed device.
        f.run.usbDeviceChanged = 1;
        commands[i](f.engine);
        f.Settle();
        EXPECT_EQ(messages->Texts(), (std::vector<std::string>{"Detect USB has been changed, and must exit debug mode!"}))
            << i;
        EXPECT_EQ(f.run.sessionActive, 0) << i;
        EXPECT_EQ(f.log.Count("code 4"), 1) << i;
        // The one download belongs to the session's start; the command adds none.
        EXPECT_EQ(f.target.downloads, 1) << i;
    }
}

// A run that goes on after Break until the test lets it end.
struct StubbornRun {
    // Needs a running ICE session, since the action is registered in the ICE's column. The gate is
    // built before this body runs although it is declared below, so its waiter can be registered
    // here. The run lasts until gate.Open is called.
    explicit StubbornRun(EngineFixture& f)
    {
        f.engine.Actions().Set(kGo, kIceColumn, gate.Waiter());
        f.engine.Runs().RunOperation(kGo);
    }
    Gate gate;
};

TEST(RunControl, StopDebuggingAsksAgainWhileARunIgnoresTheStopAndCancelKeepsTheSession)
{
    EngineFixture f;
    f.StartIceSession();
    platform::ScopedRecordingPresenter messages;
    // Queued beforehand because the question is asked and answered inside OnStopDebugging.
    messages->QueueAnswer(platform::kAnswerCancel);
    StubbornRun run(f);
    f.engine.Commands().OnStopDebugging();
    ASSERT_EQ(messages->Messages().size(), 1u);
    EXPECT_EQ(messages->Messages()[0].text, "Simulate not stop, do you want to retry.");
    EXPECT_EQ(messages->Messages()[0].style, platform::kMsgRetryCancel | platform::kMsgIconQuestion);
    // Cancel does not take back the stop request: stopFlag stays 1 while the session goes on.
    EXPECT_EQ(f.run.stopFlag, 1);
    EXPECT_EQ(f.run.sessionActive, 1);
    // Settle comes after the gate opens, since the run cannot end before. Its late end must not
    // leave debug mode, hence no "code 4" entry.
    run.gate.Open();
    f.Settle();
    EXPECT_EQ(f.run.sessionActive, 1);
    EXPECT_EQ(f.log.Count("code 4"), 0);
}

TEST(RunControl, StopDebuggingLeavesDebugModeOnceTheRunStopped)
{
    EngineFixture f;
    f.StartIceSession();
    StubbornRun run(f);
    // OnStopDebugging waits for the run on this thread, so another thread has to open the gate. It
    // does not matter whether that happens before or during the wait. The thread is joined before
    // run, which it refers to, goes out of scope.
    std::thread releaser([&run] { run.gate.Open(); });
    f.engine.Commands().OnStopDebugging();
    releaser.join();
    f.Settle();
    EXPECT_EQ(f.run.sessionActive, 0);
    EXPECT_EQ(f.run.usbIceConnected, 0);
    EXPECT_EQ(f.log.Count("code 4"), 1);
    EXPECT_EQ(f.shell.runState, 0);
    EXPECT_GE(f.target.fullConnects, 2);
    EXPECT_EQ(f.target.restores, 1);
}

} // namespace
} // namespace debugger::testing
