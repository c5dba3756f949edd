// Breakpoints set by line on the ICE over the stand-in: the demo's runs
// stop at them, the steps go where a user expects, a row on a line without
// code is disabled at the session start, and removing them all leaves
// nothing on the ICE.
#include "target_fixture.h"

#include "breakpoints/breakpoint_marks.h"

namespace debugger {
namespace {

// Knows a single source file, the demo, as file 0; another path gives -1.
class DemoDisplay : public BreakpointDisplay {
public:
    int FindSourceFileIndex(std::string_view path) override { return path == kDemo ? 0 : -1; }
    static constexpr const char* kDemo = "/d/demo.asm";
};

class BreakpointsOnIceTest : public ::testing::Test, public TargetFixture {
protected:
    void SetUp() override
    {
        // A short pause between steps keeps the tests quick.
        ice.SetStepPause(std::chrono::milliseconds(1));
        manager.SetTarget(onIce);
        manager.AttachRun(run);
        ASSERT_TRUE(StartOn(DemoSource()));
        manager.UpdateBreakpointFileNumbers(true);
    }
    // Goes from the stopped PC to its source line, so the checks name lines of the demo and not
    // addresses.
    uint32_t StoppedLine() { return program.RecordAt(ice.State().pcCopy).line; }
    ToggleAnswer Toggle(int line)
    {
        int slot = 0;
        return manager.ToggleBreakpointAtLine(DemoDisplay::kDemo, line, slot, false);
    }

    DemoDisplay display;
    IceBreakpointTarget onIce{ice, target};
    BreakpointManager manager{display};
};

TEST_F(BreakpointsOnIceTest, TheDemosRunsStopAtTheLinesAndTheStepsGoWhereExpected)
{
    ASSERT_EQ(Toggle(18), kToggleSet);
    EXPECT_EQ(manager.BreakpointGlyph(1), kGlyphHardware);
    // With the session bound, a line without code is refused at once; the next test gets a row for
    // the same line while unbound.
    EXPECT_EQ(Toggle(8), kToggleNoCode);
    ice.Go();
    EXPECT_EQ(StoppedLine(), 18u);
    ASSERT_TRUE(ice.AsmStepOver());
    EXPECT_EQ(StoppedLine(), 19u);
    ice.Go();
    EXPECT_EQ(StoppedLine(), 18u);
    ASSERT_TRUE(ice.AsmStepInto());
    EXPECT_EQ(StoppedLine(), 31u);
    EXPECT_EQ(program.Image().CurrentPosition().line, 31u);
    ASSERT_EQ(Toggle(40), kToggleSet);
    ice.Go();
    EXPECT_EQ(StoppedLine(), 40u);
    ASSERT_TRUE(ice.AsmStepOut());
    EXPECT_EQ(StoppedLine(), 19u);

    RemoveAllBreakpoints(target.CodeRecords(), manager, onIce);
    EXPECT_TRUE(ice.BreakSlots().Armed().empty());
    EXPECT_TRUE(manager.Rows().Empty());
}

TEST_F(BreakpointsOnIceTest, ARowOnALineWithoutCodeIsDisabledAtTheSessionStart)
{
    manager.RaiseBreakpointsUnbound();
    ASSERT_EQ(Toggle(8), kToggleSet) << "unbound: only the table";
    ASSERT_EQ(Toggle(21), kToggleSet);
    manager.UpdateBreakpointFileNumbers(true);
    RevalidateBreakpoints(target.CodeRecords(), manager, onIce);
    EXPECT_FALSE(manager.Rows().Row(0).enabled);
    EXPECT_TRUE(manager.Rows().Row(1).enabled);
    EXPECT_EQ(messages->Texts(),
              std::vector<std::string>{"One or more breakpionts are not positioned on valid lines, now be removed !!"});
    ice.Go();
    EXPECT_EQ(StoppedLine(), 21u);
}

} // namespace
} // namespace debugger
