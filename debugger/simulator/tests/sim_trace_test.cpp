// The trace column over a scripted engine that records its steps: the
// history the steps leave, the replays back and forth over it, the trace
// count in the cycle text, and the engine's callbacks.
#include "sim_fixture.h"

#include "simulator/cycle_counter_text.h"
#include "simulator/sim_back_end.h"
#include "sim_pacing/sim_pacing.h"

#include <gtest/gtest.h>

#include <vector>

namespace debugger {
namespace {

// The shell's run state after an ordinary stop, and while the position lies behind the newest
// history entry.
constexpr int kStop = 2;
constexpr int kTrace = 5;

// The scripted step serves both live steps and forward replays, since a replay runs the engine
// again over the recorded entries. Backward replays do not step; they hand the code word to
// replayBackward.
struct SimTraceTest : ::testing::Test, testing::SimBackEndParts {
    std::vector<int> stepLogs;
    std::vector<uint16_t> backWords;
    int clockResets = 0;
    SimBackEnd backEnd{sim, run, image, shell, pacing, nullptr, Hooks()};
    // The engine notes a log entry before the instruction at this address.
    int32_t logAt = -1;

    SimBackEndHooks Hooks()
    {
        SimBackEndHooks hooks;
        // The word carries its address, so backWords shows which instructions were taken back and
        // in what order.
        hooks.codeWord = [](int32_t address) { return static_cast<uint16_t>(0x100 + address); };
        hooks.stepLog = [this](int forward) { stepLogs.push_back(forward); };
        hooks.resetClockSelection = [this] { ++clockResets; };
        return hooks;
    }

    void SetUp() override
    {
        pacing.Start(1'000'000);
        for (int32_t address = 0; address < 8; ++address)
            image.Add(address, 10 + static_cast<uint32_t>(address));
        // Each instruction takes a cycle and records what it overwrote.
        sim.engine.step = [this] {
            // A forward replay runs this step again and must not note the log entry a second time.
            if (sim.pc == logAt && !sim.history.replaying) {
                // The counter value marks the next entry as a log entry; it goes back to 0 so that
                // the instruction recorded after it counts as an ordinary one.
                sim.history.counter = kHistoryLog;
                backEnd.SimRecordHistory(0);
                sim.history.counter = 0;
            }
            // The value also tells the address, so a test can see which entry a replay stands on:
            // address 2 gives 32.
            backEnd.SimRecordHistory(static_cast<uint32_t>(sim.pc) * 16);
            ++sim.cycleCount;
            return 0;
        };
        sim.engine.afterFault = [] {};
        sim.engine.replayBackward = [this](uint16_t word) { backWords.push_back(word); };
        // SimHasHistory answers false while this is 0, whatever has been recorded.
        run.debugTablesReady = 1;
    }

    void StepInto(int times)
    {
        for (int step = 0; step < times; ++step)
            backEnd.SimStepInto();
    }
    uint32_t Position() const { return SimGetTraceCount(sim); }
};

// The read position is in the upper 16 bits and the number of entries in the lower 16, so position
// 2 of 3 is 0x00020003.
constexpr uint32_t Packed(uint32_t index, uint32_t count) { return index << 16 | count; }

TEST_F(SimTraceTest, StepsRecordTheHistoryThatReplaysWalkBackAndForth)
{
    EXPECT_EQ(Position(), kNoTracePosition) << "nothing recorded yet";
    StepInto(3);
    EXPECT_EQ(sim.pc, 3);
    EXPECT_EQ(Position(), Packed(3, 3));
    // The flag asks about the forward direction: at the newest entry there is nothing ahead, only
    // entries behind.
    EXPECT_FALSE(SimHasHistory(sim, run, true));
    EXPECT_TRUE(SimHasHistory(sim, run, false));

    ASSERT_TRUE(backEnd.SimReplayBackward());
    EXPECT_EQ(shell.state, kTrace);
    EXPECT_EQ(sim.pc, 2);
    // The previous address is the one the replay came from, although it is the higher one.
    EXPECT_EQ(sim.prevPc, 3);
    EXPECT_EQ(sim.history.value, 2u * 16);
    EXPECT_EQ(Position(), Packed(2, 3));
    EXPECT_TRUE(SimHasHistory(sim, run, true));
    ASSERT_TRUE(backEnd.SimReplayBackward());
    ASSERT_TRUE(backEnd.SimReplayBackward());
    EXPECT_EQ(sim.pc, 0);
    EXPECT_FALSE(backEnd.SimReplayBackward()) << "the oldest entry is reached";
    EXPECT_EQ(Position(), Packed(0, 3));
    EXPECT_EQ(backWords, (std::vector<uint16_t>{0x102, 0x101, 0x100}));

    // The trace column replays forward; the run state comes back at the newest entry.
    backEnd.SimTraceStepInto();
    EXPECT_EQ(sim.pc, 1);
    EXPECT_EQ(Position(), Packed(1, 3));
    EXPECT_EQ(shell.state, kTrace);
    backEnd.SimTraceGo();
    EXPECT_EQ(sim.pc, 3);
    EXPECT_EQ(Position(), Packed(3, 3)) << "a replay appends nothing";
    EXPECT_EQ(shell.state, kStop);
    EXPECT_FALSE(sim.history.HasUnread());

    // With no entry left to read, a plain step runs live again and appends a fourth one.
    backEnd.SimStepInto();
    EXPECT_EQ(Position(), Packed(4, 4));

    run.debugTablesReady = 0;
    EXPECT_FALSE(SimHasHistory(sim, run, false)) << "only once the chip tables were applied for debugging";
}

TEST_F(SimTraceTest, TheCycleTextShowsTheTraceCount)
{
    CycleFigures figures;
    figures.tracePosition = Position();
    // With no trace position the text has no trace line at all.
    EXPECT_EQ(CycleCounterText(figures), "Cyc:             0\nmS:              0\nCyc/Sec:         0");
    StepInto(2);
    backEnd.SimReplayBackward();
    figures.tracePosition = Position();
    EXPECT_EQ(CycleCounterText(figures),
              "Cyc:             0\nmS:              0\nCyc/Sec:         0\nTrace:     1/    2");
}

TEST_F(SimTraceTest, LogEntriesAreNotReplayedButReported)
{
    logAt = 1;
    StepInto(3);
    // Three instructions and one log entry, in the order 0, log, 1, 2.
    EXPECT_EQ(sim.history.Count(), 4u);
    for (int back = 0; back < 3; ++back)
        ASSERT_TRUE(backEnd.SimReplayBackward());
    EXPECT_EQ(sim.pc, 0);
    // Three replays pass four entries: the log entry does not count as a step but is reported
    // through stepLog, with 0 for backward and 1 for forward.
    EXPECT_EQ(stepLogs, std::vector<int>{0});
    backEnd.SimTraceStepInto();
    backEnd.SimTraceStepInto();
    EXPECT_EQ(sim.pc, 2);
    EXPECT_EQ(stepLogs, (std::vector<int>{0, 1}));
    // Only the entry of address 2 is still ahead.
    EXPECT_EQ(sim.history.Unread(), 1u);
}

TEST_F(SimTraceTest, TraceStepOverAndRunToCursorStopWhereTheirPlainFormsDo)
{
    // Line 10 spans 0..1.
    image.Add(1, 10, assembler::kMarkLaterWord);
    StepInto(5);
    // Walks five entries back, from address 5 to 0; false selects the backward direction.
    backEnd.SimTraceRun(5, false);
    EXPECT_EQ(sim.pc, 0);
    EXPECT_EQ(image.current.line, 10u);
    backEnd.SimTraceStepOver();
    EXPECT_EQ(sim.pc, 2);
    EXPECT_EQ(image.current.line, 12u);

    image.current = image.RecordAt(4);
    backEnd.SimTraceRunToCursor();
    EXPECT_EQ(sim.pc, 4);
    EXPECT_EQ(shell.state, kTrace);
    // This runs on to the newest entry, where the trace ends and the ordinary stop state returns.
    backEnd.SimTraceToHalt();
    EXPECT_EQ(sim.pc, 5);
    EXPECT_EQ(shell.state, kStop);
}

TEST_F(SimTraceTest, WithoutAnEngineAReplayStopsTheRun)
{
    StepInto(2);
    backEnd.SimReplayBackward();
    InstallAbsentSimEngine(sim);
    // The replay needs the engine's step. The absent engine requests a stop instead, so the
    // position stays at 1 with an entry unread and the trace state remains.
    backEnd.SimTraceGo();
    EXPECT_EQ(run.stopFlag, 1);
    EXPECT_EQ(sim.pc, 1);
    EXPECT_EQ(shell.state, kTrace);
}

TEST_F(SimTraceTest, TheRingKeepsTheNewest4096Entries)
{
    // Entries are recorded directly, without runs. Their values go from 0 to 4099, and the last
    // four overwrite values 0 to 3, so the oldest one left is 4.
    for (uint32_t step = 0; step < SimHistory::kEntries + 4; ++step) {
        // The address cycles through 0 to 7, the ones that have code records.
        sim.pc = static_cast<int32_t>(step % 8);
        backEnd.SimRecordHistory(step);
    }
    EXPECT_EQ(Position(), Packed(0x1000, 0x1000));
    uint32_t walked = 0;
    while (backEnd.SimReplayBackward())
        ++walked;
    EXPECT_EQ(walked, SimHistory::kEntries);
    EXPECT_EQ(sim.history.value, 4u) << "the oldest kept entry";

    SimClearHistory(sim);
    EXPECT_EQ(Position(), kNoTracePosition);
}

TEST_F(SimTraceTest, CallsAndReturnsSteerStepOverAndStepOut)
{
    sim.pc = 7;
    // Arms step over: the first call notes the address to return to and disarms it, so that nested
    // calls cannot replace it.
    sim.stepOverFirst = 1;
    backEnd.SimNoteCall();
    EXPECT_EQ(sim.stepOverFirst, 0);
    EXPECT_EQ(sim.stepOverReturn, 7);
    backEnd.SimNoteCall();
    EXPECT_EQ(sim.stepOverReturn, 7) << "only the first call counts";

    sim.pc = 20;
    // The function takes the return address from the simulated stack; -1 means there is none, so
    // the program counter stays and step out is finished.
    backEnd.SimNoteReturn([] { return -1; });
    EXPECT_EQ(sim.pc, 20);
    EXPECT_EQ(sim.stepOutDone, 1) << "the level step out began at";
    // A return to the noted address 7 moves there and arms step over for another call.
    backEnd.SimNoteReturn([] { return 7; });
    EXPECT_EQ(sim.pc, 7);
    EXPECT_EQ(sim.stepOverFirst, 1);
}

TEST_F(SimTraceTest, AChipResetForgetsTheCyclesAndTheHistory)
{
    int resets = 0, recoveries = 0;
    sim.engine.resetChip = [&] { ++resets; };
    sim.engine.afterFault = [&] { ++recoveries; };
    StepInto(3);
    sim.recent.Note(0x20);
    backEnd.SimResetChip();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(clockResets, 1);
    EXPECT_EQ(sim.cycleCount, 0u);
    // The reset clears the previous address, while the program counter is left to the engine,
    // whose stub does not touch it; it is still 3 when the recovery copies it below.
    EXPECT_EQ(sim.prevPc, 0);
    EXPECT_EQ(Position(), kNoTracePosition);
    EXPECT_EQ(shell.state, kStop);

    backEnd.SimRecoverFault();
    EXPECT_EQ(recoveries, 1);
    EXPECT_EQ(sim.prevPc, 3);
    // Three steps, the reset and the recovery count as runs, with two serial numbers each.
    EXPECT_EQ(sim.runSerial, 10u) << "five runs, none in progress";
}

} // namespace
} // namespace debugger
