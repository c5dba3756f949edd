// The program's breakpoints on the ICE stand-in while the engine's workers
// drive it: F9 during a free run and during a step over a call is placed at
// the run's next poll and stops it there; a breakpoint set before the first
// build holds once Go has built; a count trigger resumes until its count-th
// hit. The toggles come from the test's thread, as the GUI's would.
#include "breakpoints/breakpoint_manager.h"
#include "engine_fakes.h"
#include "ice_fixture.h"
#include "ice_target/ice_target_layers.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace debugger {
namespace {

using namespace std::chrono_literals;

// The called procedure spins for ever: only a breakpoint ends a run in it.
constexpr const char* kSpinning = "TQ40K12S\nPROGRAM\nStart:\n\tNOP\n\tCALL1\tSpin\n\tNOP\nSpin:\n\tNOP\n\tJMP\tSpin\n";
constexpr int kLineAfterCall = 6;
constexpr int kLineInSpin = 8;

// The build's own file numbers, and no windows.
class BuildDisplay : public BreakpointDisplay {
public:
    explicit BuildDisplay(ProgramImage& image) : image_(image) {}
    int FindSourceFileIndex(std::string_view path) override { return image_.FindSourceFileIndex(path); }

private:
    ProgramImage& image_;
};

// Builds once, as the program's build-before-debug does when the source
// was never built.
class BuildingShell : public testing::FakeShell {
public:
    using FakeShell::FakeShell;
    bool BuildBeforeDebug() override
    {
        FakeShell::BuildBeforeDebug();
        if (const std::function<void()> once = std::exchange(build, nullptr))
            once();
        return buildOk;
    }
    std::function<void()> build;
};

class BreakpointsDuringRunsTest : public ::testing::Test, public ProgramFolderPelcon {
protected:
    BreakpointsDuringRunsTest() : ProgramFolderPelcon("[Device0]\n")
    {
        target.UseBreakpoints(manager);
        target.Attach(engine, program.State(), program.Image(), nullptr);
        shell.activeDocument = "demo.asm";
    }

    void Settle()
    {
        ASSERT_TRUE(frame.PumpUntil([this] { return run.busy == 0 && run.runThreadActive == 0; }, 30s));
        engine.Workers().WaitForAll(5s);
        frame.PumpUntil([] { return true; });
    }
    void Build(const std::string& source)
    {
        ASSERT_TRUE(program.Build(source));
        manager.UpdateBreakpointFileNumbers(true);
    }
    void StartOn(const std::string& source)
    {
        Build(source);
        engine.Commands().OnDebugReset();
        Settle();
        ASSERT_EQ(run.sessionActive, 1);
    }
    ToggleAnswer Toggle(int line)
    {
        int slot = static_cast<int>(SlotAt(line));
        return manager.ToggleBreakpointAtLine(program.PathToBuild().string(), line, slot, false);
    }
    // The line's row + 1, 0 when none.
    uint32_t SlotAt(int line)
    {
        const BreakpointRows rows = manager.Rows();
        for (int r = 0; r < kBreakpointRows; ++r)
            if (rows.Row(r).line == line)
                return static_cast<uint32_t>(r + 1);
        return 0;
    }
    uint32_t StoppedLine() { return program.Image().RecordAt(engine.Sim().pc).line; }
    bool Running() { return run.targetRunning != 0; }
    uint32_t Row(const std::string& name)
    {
        return RegisterRowValue(target.Operations()->RegisterTable(), name);
    }
    // F9 on and off a line that no run reaches, many times while the run goes.
    void ToggleWhileRunning(int line)
    {
        for (int i = 0; i < 200 && Running(); ++i)
            Toggle(line);
        if (SlotAt(line) != 0)
            Toggle(line);
    }

    AssembledSource program;
    testing::GuiLog log;
    testing::FakeFrame frame{log};
    BuildingShell shell{log};
    testing::FakeClock clock;
    IceTargetLayers target;
    testing::FakeLu lu;
    testing::FakeRunWindow runWindow{log};
    LuDebugInfo luInfo;
    DebuggerEngine engine{DebuggerHosts{shell, frame, clock, program.Image(), target, lu, runWindow, luInfo}};
    DebugRunState& run = engine.Run();
    BuildDisplay display{program.Image()};
    BreakpointManager manager{display};
};

TEST_F(BreakpointsDuringRunsTest, F9DuringAFreeRunStopsItThere)
{
    StartOn(kSpinning);
    engine.Commands().OnDebugStepOver(); // NOP
    Settle();
    engine.Commands().OnDebugStepInto(); // into Spin
    Settle();
    ASSERT_EQ(StoppedLine(), static_cast<uint32_t>(kLineInSpin));
    engine.Commands().OnDebugGoOrBreak();
    ASSERT_TRUE(frame.PumpUntil([this] { return Running(); }));
    ToggleWhileRunning(kLineAfterCall);
    EXPECT_EQ(Toggle(kLineInSpin + 1), kToggleSet) << "JMP Spin";
    Settle();
    EXPECT_EQ(StoppedLine(), static_cast<uint32_t>(kLineInSpin + 1));
    EXPECT_FALSE(target.Operations()->State().haltedByUser) << "the breakpoint stopped it";
    EXPECT_TRUE(messages->Messages().empty());
}

TEST_F(BreakpointsDuringRunsTest, F9DuringAStepOverACallStopsItInTheCall)
{
    StartOn(kSpinning);
    engine.Commands().OnDebugStepOver(); // NOP
    Settle();
    ASSERT_EQ(StoppedLine(), 5u) << "CALL1 Spin";
    engine.Commands().OnDebugStepOver();
    ASSERT_TRUE(frame.PumpUntil([this] { return Running(); }));
    ToggleWhileRunning(kLineAfterCall);
    EXPECT_EQ(Toggle(kLineInSpin), kToggleSet);
    Settle();
    EXPECT_EQ(StoppedLine(), static_cast<uint32_t>(kLineInSpin));
    const int32_t afterCall = program.Image().FindLine(0, kLineAfterCall);
    EXPECT_FALSE(target.Operations()->HasBreakpointAt(static_cast<uint32_t>(afterCall))) << "the step's own is gone";
    EXPECT_TRUE(manager.Rows().Row(static_cast<int>(SlotAt(kLineInSpin)) - 1).enabled);
}

// The session start places the rows on the worker while F9 changes them.
TEST_F(BreakpointsDuringRunsTest, F9DuringASessionStartIsPlacedWhenItEnds)
{
    Build(kSpinning);
    ASSERT_EQ(Toggle(kLineInSpin + 1), kToggleSet);
    engine.Commands().OnDebugReset();
    ASSERT_EQ(run.busy, 1);
    for (int i = 0; i < 200 && run.busy; ++i)
        Toggle(kLineAfterCall);
    if (SlotAt(kLineAfterCall) == 0)
        Toggle(kLineAfterCall);
    Settle();
    ASSERT_EQ(run.sessionActive, 1);
    EXPECT_EQ(Toggle(kLineInSpin), kToggleSet);
    engine.Commands().OnDebugGoOrBreak();
    Settle();
    EXPECT_EQ(StoppedLine(), static_cast<uint32_t>(kLineInSpin));
    const BreakpointRows rows = manager.Rows();
    for (int r = 0; r < kBreakpointRows; ++r)
        EXPECT_TRUE(!rows.Row(r).Used() || rows.Row(r).enabled) << rows.Row(r).line;
    EXPECT_TRUE(target.Operations()->HasBreakpointAt(
        static_cast<uint32_t>(program.Image().FindLine(0, kLineAfterCall))));
}

// Go builds first and only then checks the breakpoints: a row set before
// the first build stays, and the next F5 stops on it.
TEST_F(BreakpointsDuringRunsTest, ABreakpointSetBeforeTheFirstBuildHoldsWhenGoBuilds)
{
    ASSERT_EQ(Toggle(21), kToggleSet); // INCA, in demo.asm not built yet
    shell.build = [this] { Build(DemoSource()); };
    engine.Commands().OnDebugGoOrBreak();
    Settle();
    ASSERT_EQ(run.sessionActive, 1);
    EXPECT_TRUE(messages->Messages().empty()) << messages->Messages().front().text;
    EXPECT_TRUE(manager.Rows().Row(0).enabled);
    engine.Commands().OnDebugGoOrBreak();
    Settle();
    EXPECT_EQ(StoppedLine(), 21u);
}

TEST_F(BreakpointsDuringRunsTest, ACountTriggerStopsOnItsThirdPass)
{
    StartOn(DemoSource());
    ASSERT_EQ(Toggle(21), kToggleSet); // INCA, after MOV A M0
    ASSERT_EQ(manager.SetRowType(0, kCountTrigger), Placement::kPlaced);
    ASSERT_TRUE(manager.SetRowCount(0, 3));
    engine.Commands().OnDebugGoOrBreak();
    Settle();
    EXPECT_EQ(StoppedLine(), 21u);
    EXPECT_EQ(Row("A"), 2u) << "M0 on the third pass";
    EXPECT_EQ(manager.Rows().Row(0).HitsLeft(), 3) << "counted anew";
}

} // namespace
} // namespace debugger
