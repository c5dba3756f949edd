// The program's target side put together: the demo's breakpoints set by
// line stop its runs on the stand-in, the steps go where a user expects,
// and removing them all leaves nothing on the ICE.
#include "ice_fixture.h"

#include "target_access/debug_targets.h"

namespace debugger {
namespace {

class DemoDisplay : public BreakpointDisplay {
public:
    // The demo is file 0 here and every other path gives -1, so breakpoints can be bound to this
    // one source file.
    int FindSourceFileIndex(std::string_view path) override { return path == kDemo ? 0 : -1; }
    static constexpr const char* kDemo = "/d/demo.asm";
};

class DebugTargetsTest : public ::testing::Test, public IceFixture {
protected:
    // The order matters: the program is built before it is downloaded, and the ICE is detected
    // before it takes the download. An ASSERT ends the set-up at the first failed step. The file
    // numbers are updated last, once there is a build to number.
    void SetUp() override
    {
        ASSERT_TRUE(program.Build(DemoSource()));
        targets.Ice().SetStepPause(std::chrono::milliseconds(1));
        ASSERT_TRUE(targets.Ice().Detect());
        ASSERT_TRUE(targets.Ice().DownloadProgram());
        targets.Breakpoints().UpdateBreakpointFileNumbers(true);
    }
    // Turns the address of the last stop into a source line through the program's own records, so
    // the tests can compare lines instead of addresses.
    uint32_t StoppedLine() { return targets.Program().RecordAt(targets.Ice().State().pcCopy).line; }
    ToggleAnswer Toggle(int line)
    {
        int slot = 0;
        return targets.Breakpoints().ToggleBreakpointAtLine(DemoDisplay::kDemo, line, slot, false);
    }

    SimExecState sim;
    DemoDisplay display;
    // Built from `sim` and `display`, so it stays declared after them: members are initialised in
    // declaration order and destroyed in reverse.
    DebugTargets targets{run, sim, runWindow, program.State(), program.Memory(), display, nullptr};
};

TEST_F(DebugTargetsTest, BreakpointsByLineStopTheRunsAndTheStepsGoWhereExpected)
{
    ASSERT_EQ(Toggle(18), kToggleSet);
    EXPECT_EQ(targets.Breakpoints().BreakpointGlyph(1), 365);
    EXPECT_EQ(Toggle(8), kToggleNoCode);
    targets.Ice().Go();
    EXPECT_EQ(StoppedLine(), 18u);
    ASSERT_TRUE(targets.Ice().AsmStepOver());
    EXPECT_EQ(StoppedLine(), 19u);
    targets.Ice().Go();
    EXPECT_EQ(StoppedLine(), 18u);
    ASSERT_TRUE(targets.Ice().AsmStepInto());
    EXPECT_EQ(StoppedLine(), 31u);
    EXPECT_EQ(targets.Program().CurrentPosition().line, 31u);
    ASSERT_EQ(Toggle(40), kToggleSet);
    targets.Ice().Go();
    EXPECT_EQ(StoppedLine(), 40u);
    ASSERT_TRUE(targets.Ice().AsmStepOut());
    EXPECT_EQ(StoppedLine(), 19u);

    targets.RemoveAllBreakpoints();
    EXPECT_TRUE(targets.Ice().BreakSlots().Armed().empty());
    EXPECT_TRUE(targets.Breakpoints().Rows().Empty());
}

TEST_F(DebugTargetsTest, ARowOnALineWithoutCodeIsDisabledAtTheSessionStart)
{
    targets.Breakpoints().RaiseBreakpointsUnbound();
    ASSERT_EQ(Toggle(8), kToggleSet) << "unbound: only the table";
    ASSERT_EQ(Toggle(21), kToggleSet);
    targets.Breakpoints().UpdateBreakpointFileNumbers(true);
    targets.RevalidateBreakpoints();
    EXPECT_FALSE(targets.Breakpoints().Rows().Row(0).enabled);
    EXPECT_TRUE(targets.Breakpoints().Rows().Row(1).enabled);
    EXPECT_EQ(messages->Messages().size(), 1u);
    targets.Ice().Go();
    EXPECT_EQ(StoppedLine(), 21u);
}

} // namespace
} // namespace debugger
