// The debugger as a person walks the demo on the USB ICE: Reset (Ctrl+F5)
// stands at the first statement with the Register bar's "Reg" tab showing
// PC; each Step Into (F11) moves the margin arrow, turns PC red with its new
// value and keeps the Disassembly bar's arrow on it; the delay's first store
// turns its RAM cell red in "Memory 1". Animate Single refreshes "Reg" at
// each of its steps; wide bars leave the Register and Watch bars room for
// their values.
#include "changed_cells.h"
#include "ice_demo_test.h"
#include "name_value_probe.h"

#include "ide/bars/docking_bars.h"
#include "ide/bars/frame_disassembly_view.h"
#include "ide/bars/frame_memory_views.h"
#include "ide/frame/status_panes.h"

#include "auto_view/auto_view_window.h"
#include "bars/tab_view_bar.h"
#include "commands/menu_command_ids.h"
#include "dis_view_window.h"
#include "editor/margin_icons.h"
#include "memory_dump/mem_dump_window.h"
#include "pelcon_sim_session.h"
#include "testsupport/screenshots.h"

#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace shell::testing {
namespace {

class IceDemoWalkTest : public IceDemoTest {
protected:
    views::CTabViewBar& RegisterBar() { return *Frame().Docking()->TabBar(kRegisterBar); }
    views::AutoViewWindow& RegTab()
    {
        return dynamic_cast<views::AutoViewWindow&>(*RegisterBar().GetTabView(RegisterBar().CurrentTab()));
    }
    // The value text painted on the row named `name`, with its colour.
    static std::optional<views::DisplayText> ValueOf(views::AutoViewWindow& view, const std::string& name)
    {
        views::DisplayList list;
        view.Model().Draw(list);
        const std::vector<views::DisplayText> texts = list.Texts();
        const auto row = std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return t.text == name; });
        const auto value = std::find_if(row, texts.end(), [](const auto& t) { return t.text.rfind(" 0x", 0) == 0; });
        if (value == texts.end())
            return std::nullopt;
        return *value;
    }
    static std::string Hex6(std::uint32_t value)
    {
        char text[16];
        std::snprintf(text, sizeof text, " 0x%06X", static_cast<unsigned>(value));
        return text;
    }
    views::DisViewWindow& Disassembly() { return Frame().DisassemblyView()->View(); }
    // The listing's cursor is on the PC's instruction and carries the arrow.
    bool DisassemblyArrowOnPc()
    {
        const views::DisView& view = Disassembly().Model();
        const std::vector<views::ListingLine>& lines = view.Listing().Lines();
        if (view.CurLine() < 0 || static_cast<size_t>(view.CurLine()) >= lines.size() ||
            lines[static_cast<size_t>(view.CurLine())].value != App().Debugger().ProgramCounter())
            return false;
        const views::ListingIcon arrow{(view.CurLine() - view.TopLine()) * view.RowHeight(),
                                       editor::kIconProgramCounter};
        const std::vector<views::ListingIcon> icons = view.Icons();
        return std::find(icons.begin(), icons.end(), arrow) != icons.end();
    }

    testing_pelcon::PelconSimSession pelcon{"[Device0]\n"};
};

TEST_F(IceDemoWalkTest, StepIntoMovesTheArrowAndShowsTheChangedPcAndRamCell)
{
    Start(ParseCommandLine({DemoCopy()}));
    Frame().resize(1200, 800);
    Press(ID_DEBUG_RESET);
    ASSERT_EQ(StoppedLine(), 12);
    ASSERT_TRUE(RunUntil([&] { return ArrowOn(12); }));
    EXPECT_EQ(Frame().Panes().Text(StatusPanes::kTargetMode), "ICE");
    ASSERT_TRUE(Frame().Docking()->IsDebugBarVisible(kRegisterBar));
    EXPECT_EQ(RegisterBar().Tabs().tabText(RegisterBar().CurrentTab()), "Reg");
    ASSERT_TRUE(ValueOf(RegTab(), "PC"));
    EXPECT_EQ(ValueOf(RegTab(), "PC")->text, " 0x000000");
    // The row under the source: the dump takes half, Watch and Variable a
    // quarter each, wide enough for names and values.
    EXPECT_TRUE(RunUntil([&] {
        const int quarter = Frame().width() / 4;
        auto width = [&](int bar) { return Frame().Docking()->Bar(bar)->width(); };
        return width(kVariableBar) >= quarter - 20 && width(kWatchBar) >= quarter - 20
            && width(kMemoryBar) >= 2 * quarter - 40;
    })) << Frame().Docking()->Bar(kVariableBar)->width();

    FocusView();
    App().OnIdle();
    QTest::keySequence(&View(), QKeySequence("Alt+8"));
    ASSERT_TRUE(RunUntil([&] { return Disassembly().isVisible(); }));
    EXPECT_TRUE(RunUntil([&] { return DisassemblyArrowOnPc(); }));
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "ice-demo-walk-0"));

    const struct {
        int line;
        std::uint32_t pc;
    } steps[] = {{13, 0x01}, {15, 0x03}, {16, 0x04}, {17, 0x05}, {18, 0x06}, {31, 0x14}, {32, 0x15}, {34, 0x17}};
    int step = 0;
    for (const auto& expected : steps) {
        SCOPED_TRACE(++step);
        Press(ID_STEP_INTO);
        ASSERT_EQ(StoppedLine(), expected.line);
        EXPECT_TRUE(RunUntil([&] { return ArrowOn(expected.line); }));
        EXPECT_EQ(App().Debugger().ProgramCounter(), expected.pc);
        EXPECT_TRUE(RunUntil([&] {
            const std::optional<views::DisplayText> pc = ValueOf(RegTab(), "PC");
            return pc && pc->text == Hex6(expected.pc) && pc->colour == views::kChangedColour;
        })) << ValueOf(RegTab(), "PC").value_or(views::DisplayText{}).text;
        EXPECT_TRUE(RunUntil([&] { return DisassemblyArrowOnPc(); }));
        EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), QStringLiteral("ice-demo-walk-%1").arg(step)));
    }

    // DLY1 is RAM cell 0x0A: MOV DLY1 #1111B stored F there.
    views::MemDumpWindow& ram = Frame().MemoryViews()->View(0);
    EXPECT_TRUE(RunUntil([&] { return ChangedCellTexts(ram) == std::vector<std::string>{" F"}; }))
        << ::testing::PrintToString(ChangedCellTexts(ram));
    const int perRow = ram.Model().CellsPerRow();
    const std::string row = ram.Model().RowText(0x0A / perRow);
    const size_t cell = static_cast<size_t>(ram.Model().FixedCols() + (0x0A % perRow) * 2 + 1);
    ASSERT_LT(cell, row.size());
    EXPECT_EQ(row[cell], 'F') << row;
}

// A Workspace widened in the editing layout leaves the first session's
// Register bar a fifth of the frame, and the Output bar that Alt+2 brings
// into the session's bottom row takes its share from the whole row: the
// Watch bar beside it keeps room for its values.
TEST_F(IceDemoWalkTest, WideBarsLeaveTheRegisterAndWatchBarsTheirValues)
{
    Start(ParseCommandLine({DemoCopy()}));
    Frame().resize(1200, 800);
    DockingBars& docking = *Frame().Docking();
    Frame().resizeDocks({docking.Bar(kWorkspaceBar)}, {600}, Qt::Horizontal);
    ASSERT_TRUE(RunUntil([&] { return docking.Bar(kWorkspaceBar)->width() >= 550; }));
    Press(ID_DEBUG_RESET);
    ASSERT_EQ(StoppedLine(), 12);
    EXPECT_TRUE(RunUntil([&] { return docking.Bar(kRegisterBar)->width() >= Frame().width() / 5 - 20; }))
        << docking.Bar(kRegisterBar)->width();

    FocusView();
    App().OnIdle();
    const int watch = docking.Bar(kWatchBar)->width();
    QTest::keySequence(&View(), QKeySequence("Alt+2"));
    ASSERT_TRUE(RunUntil([&] { return docking.IsDebugBarVisible(kOutputBar); }));
    EXPECT_TRUE(RunUntil([&] {
        return docking.Bar(kOutputBar)->width() >= Frame().width() / 4 - 20 &&
               docking.Bar(kWatchBar)->width() >= watch / 2;
    })) << docking.Bar(kOutputBar)->width() << " " << docking.Bar(kWatchBar)->width();
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "debug-row-with-output"));
}

// Animate Single stops at each line it steps to, and each stop refreshes
// the Register bar: "Reg" shows every PC the animation stands at while it
// goes on, not only after Break.
TEST_F(IceDemoWalkTest, AnimateSingleShowsEachStepsPcInTheRegTab)
{
    Start(ParseCommandLine({DemoCopy()}));
    Press(ID_DEBUG_RESET);
    ASSERT_EQ(StoppedLine(), 12);
    ASSERT_TRUE(RunUntil([&] { return ValueOf(RegTab(), "PC").has_value(); }));

    ASSERT_TRUE(RunMenuEntry("&Debug", "Animate Single"));
    // The PCs shown while the animation goes, each once in order; a step
    // waits 400 ms before the next, far longer than the 10 ms between looks.
    std::vector<std::uint32_t> shown;
    const std::vector<std::uint32_t> expected{0x01, 0x03, 0x04, 0x05};
    RunUntil([&] {
        const std::uint32_t pc = App().Debugger().ProgramCounter();
        const std::optional<views::DisplayText> text = ValueOf(RegTab(), "PC");
        if (Run().animateActive && pc != 0 && text && text->text == Hex6(pc) && (shown.empty() || shown.back() != pc))
            shown.push_back(pc);
        return shown.size() >= expected.size();
    });
    Press(ID_GO_OR_BREAK);
    EXPECT_TRUE(RunUntil([&] { return Idle(); }));
    EXPECT_EQ(shown, expected);
}

} // namespace
} // namespace shell::testing
