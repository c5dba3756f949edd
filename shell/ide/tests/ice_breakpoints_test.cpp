// Breakpoints and steps of a session on the USB ICE in the running program:
// on the demo, F9 on CALL1 Delay, Reset, F5 stops there, F10 steps over the
// call, F5 stops there again, F11 enters Delay, F9 on its RET1, F5 stops
// there and Shift+F11 returns after the call; a breakpoint right after a
// call sets no temporary breakpoint for the step over.
#include "ice_demo_test.h"
#include "shared_program_folder.h"

#include "ide/bars/docking_bars.h"
#include "ide/breakpoints/program_breakpoints.h"
#include "ide/frame/status_panes.h"

#include "app/assembler_session.h"
#include "bars/tab_view_bar.h"
#include "commands/menu_command_ids.h"
#include "editor/margin_icons.h"
#include "pelcon_sim_session.h"
#include "watch/debug_lists.h"

#include <QTest>

#include <algorithm>

namespace shell::testing {
namespace {

class IceBreakpointsTest : public IceDemoTest {
protected:
    IceBreakpointsTest() { platform::SetProgramFolder(SharedProgramFolder()); }

    // Writes of temporary breakpoint register 12 after the first `skip` transcript lines.
    size_t TemporaryBreakWrites(size_t skip)
    {
        const std::vector<std::string> lines = pelcon.Transcript();
        return static_cast<size_t>(std::count_if(lines.begin() + static_cast<long>(std::min(skip, lines.size())),
                                                 lines.end(), [](const std::string& line) {
                                                     return line.rfind("W 8: 03 05 05 32", 0) == 0;
                                                 }));
    }

    // Reads of the target state block (the RAM and every register row).
    size_t StateReads()
    {
        const std::vector<std::string> lines = pelcon.Transcript();
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find(": 0B 00 DB") != std::string::npos;
        }));
    }
    std::vector<std::string> AutoNames()
    {
        std::vector<std::string> names;
        for (const debugger::WatchSlot& row : App().Debugger().Lists()->Auto())
            names.push_back(row.item.text);
        return names;
    }

    testing_pelcon::PelconSimSession pelcon{"[Device0]\nTranscript=ice0.log\n"};
};

TEST_F(IceBreakpointsTest, TheDemosBreakpointsAndStepsOnTheIce)
{
    Start(ParseCommandLine({DemoCopy()}));
    ToggleAt(18);
    Press(ID_DEBUG_RESET);
    ASSERT_EQ(StoppedLine(), 12);
    Press(ID_GO_OR_BREAK);
    EXPECT_EQ(StoppedLine(), 18);
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "ice-breakpoint-stop"));
    Press(ID_STEP_OVER);
    EXPECT_EQ(StoppedLine(), 19);
    Press(ID_GO_OR_BREAK);
    EXPECT_EQ(StoppedLine(), 18);
    Press(ID_STEP_INTO);
    EXPECT_EQ(StoppedLine(), 31);
    ToggleAt(40);
    Press(ID_GO_OR_BREAK);
    EXPECT_EQ(StoppedLine(), 40);
    Press(ID_STEP_OUT);
    EXPECT_EQ(StoppedLine(), 19);
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "ice-step-out"));
    EXPECT_TRUE(messages->Messages().empty());

    // With a breakpoint on line 19, F10 on line 18 needs no temporary breakpoint.
    ToggleAt(40);
    ToggleAt(19);
    Press(ID_GO_OR_BREAK);
    ASSERT_EQ(StoppedLine(), 18);
    const size_t before = pelcon.Transcript().size();
    Press(ID_STEP_OVER);
    EXPECT_EQ(StoppedLine(), 19);
    EXPECT_EQ(TemporaryBreakWrites(before), 0u);
    Press(ID_STOP_DEBUGGING);
    ASSERT_TRUE(RunUntil([&] { return Run().sessionActive == 0; }));
}

// Each stop builds the Auto list anew from the lines at the program counter
// (the sample chip's instructions name no register, so it stays empty); the
// first watched value read after a refresh reads the ICE's state, the next
// ones read the copy. The register tabs read values as they paint: once
// they have painted what a stop left, reads take the copy.
TEST_F(IceBreakpointsTest, AStopRebuildsTheAutoListAndTheFirstWatchedReadReadsTheIce)
{
    Start(ParseCommandLine({DemoCopy()}));
    ToggleAt(17);
    Press(ID_DEBUG_RESET);
    ASSERT_EQ(StoppedLine(), 12);
    EXPECT_TRUE(AutoNames().empty()) << ::testing::PrintToString(AutoNames());
    debugger::TargetValues& target = App().Debugger().Target();
    uint32_t mark = 0;
    const auto readsOfTwoValues = [&] {
        const size_t before = StateReads();
        target.ReadRamCell(0x17, mark);
        target.ReadTargetValue(0x60000002, nullptr, mark);
        return StateReads() - before;
    };
    App().Debugger().ClearStepRefreshGuard();
    EXPECT_EQ(readsOfTwoValues(), 1u);
    EXPECT_EQ(readsOfTwoValues(), 0u) << "until the next refresh";

    debugger::WatchSlot stale;
    stale.item.text = "stale";
    App().Debugger().Lists()->Auto().push_back(stale);
    Press(ID_GO_OR_BREAK);
    ASSERT_EQ(StoppedLine(), 17);
    EXPECT_TRUE(AutoNames().empty()) << ::testing::PrintToString(AutoNames());
    // "All" lists the RAM names, which read the ICE's state when painted.
    Frame().Docking()->TabBar(kRegisterBar)->SelectTab(1);
    Frame().Docking()->InvalidateVisibleDebugViews();
    QApplication::processEvents();
    EXPECT_EQ(readsOfTwoValues(), 0u) << "the views read it for the stop";
    App().Debugger().ClearStepRefreshGuard();
    EXPECT_EQ(readsOfTwoValues(), 1u);
}

} // namespace
} // namespace shell::testing
