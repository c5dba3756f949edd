// The ICE as the breakpoints' target: a line's first statement start takes
// a user breakpoint register; clearing, suspending; the manager over it.
#include "target_fixture.h"

#include "breakpoints/breakpoint_marks.h"

namespace debugger {
namespace {

class IceBreakpointTargetTest : public ::testing::Test, public TargetFixture {
protected:
    IceBreakpointTarget breakpoints{ice, target};
};

TEST_F(IceBreakpointTargetTest, ALineTakesABreakpointAtItsFirstStatement)
{
    ASSERT_TRUE(StartOn(DemoSource()));
    const uint32_t line18 = static_cast<uint32_t>(program.FindLine(0, 18));
    EXPECT_EQ(breakpoints.PlaceBreakpointAtLine(0, 18), 1);
    EXPECT_TRUE(ice.HasBreakpointAt(line18));
    EXPECT_EQ(breakpoints.PlaceBreakpointAtLine(0, 8), 0) << "no code";
    EXPECT_EQ(breakpoints.PlaceBreakpointAtLine(3, 18), 0) << "no such file";
    breakpoints.ClearBreakpointAtLine(0, 18);
    EXPECT_FALSE(ice.HasBreakpointAt(line18));
}

TEST_F(IceBreakpointTargetTest, SuspendingClearsEveryUserBreakpointAlsoBeforeTheIceIsLoaded)
{
    ASSERT_TRUE(program.Build(DemoSource()));
    ASSERT_EQ(breakpoints.PlaceBreakpointAtLine(0, 18), 1);
    breakpoints.SuspendBreakpoints(true);
    EXPECT_TRUE(ice.BreakSlots().Armed().empty());
}

TEST_F(IceBreakpointTargetTest, TheDemosBreakpointsStopTheRunsAndStepOutReturns)
{
    ASSERT_TRUE(StartOn(DemoSource()));
    DebugRunState& state = run;
    class Display : public BreakpointDisplay {
    public:
        int FindSourceFileIndex(std::string_view) override { return 0; }
    } display;
    BreakpointManager manager{state, breakpoints, display};
    manager.UpdateBreakpointFileNumbers(true);
    int slot18 = 0, slot40 = 0;
    ASSERT_EQ(manager.ToggleBreakpointAtLine("/d/demo.asm", 18, slot18, false), kToggleSet);
    EXPECT_EQ(manager.BreakpointGlyph(slot18), kGlyphHardware);
    ice.Go();
    EXPECT_EQ(program.RecordAt(ice.State().pcCopy).line, 18u);
    ASSERT_TRUE(ice.AsmStepOver());
    EXPECT_EQ(program.RecordAt(ice.State().pcCopy).line, 19u);
    ice.Go();
    EXPECT_EQ(program.RecordAt(ice.State().pcCopy).line, 18u);
    ASSERT_EQ(manager.ToggleBreakpointAtLine("/d/demo.asm", 40, slot40, false), kToggleSet);
    ice.Go();
    EXPECT_EQ(program.RecordAt(ice.State().pcCopy).line, 40u);
    ASSERT_TRUE(ice.AsmStepOut());
    EXPECT_EQ(program.RecordAt(ice.State().pcCopy).line, 19u);

    RemoveAllBreakpoints(target.CodeRecords(), manager, breakpoints);
    EXPECT_TRUE(ice.BreakSlots().Armed().empty());
    EXPECT_TRUE(manager.Rows().Empty());
}

} // namespace
} // namespace debugger
