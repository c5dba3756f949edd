// The ICE as the breakpoints' target: a line's first statement start takes
// a user breakpoint register; clearing and suspending.
#include "target_fixture.h"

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

} // namespace
} // namespace debugger
