// The Memory bar in the running program: during a session on the USB ICE
// "Memory 1" shows the chip's RAM as 4-bit cells and "ROM Code" the code
// words, a cell that the run changed is red, typed digits go to the ICE's
// RAM, a symbol's location comes up in its tab, and the tab's menu and the
// disabled Edit commands are as a memory tab has them.
#include "changed_cells.h"
#include "ice_demo_test.h"

#include "ide/bars/docking_bars.h"
#include "ide/bars/frame_memory_views.h"
#include "ide/frame/status_panes.h"

#include "app/assembler_session.h"
#include "bars/tab_view_bar.h"
#include "commands/menu_command_ids.h"
#include "memory_dump/mem_dump_window.h"
#include "pelcon_sim_session.h"
#include "testsupport/screenshots.h"

#include <QMenu>
#include <QTabBar>
#include <QTest>

namespace shell::testing {
namespace {

class MemoryBarTest : public IceDemoTest {
protected:
    views::MemDumpWindow& Memory(int tab) { return Frame().MemoryViews()->View(tab); }
    views::CTabViewBar& MemoryBar() { return *Frame().Docking()->TabBar(kMemoryBar); }

    testing_pelcon::PelconSimSession pelcon{"[Device0]\nTranscript=ice0.log\n"};
};

TEST_F(MemoryBarTest, TheRamTabShowsChangedCellsRedAndWritesTypedDigitsToTheIce)
{
    Start(ParseCommandLine({DemoCopy()}));
    ToggleAt(23); // "CAJE #COUNT_END Greet": M0 on page 3 has been counted on
    Press(ID_DEBUG_RESET);
    ASSERT_EQ(StoppedLine(), 12);
    ASSERT_TRUE(Frame().Docking()->IsDebugBarVisible(kMemoryBar));
    EXPECT_EQ(MemoryBar().Tabs().tabText(0), "Memory 1");
    const assembler::AsmState& state = App().Assembler()->State();
    EXPECT_EQ(Memory(0).Model().ItemCount(), state.chip.ramSize);
    EXPECT_EQ(Memory(0).Model().ItemDigits(), 1);
    EXPECT_EQ(Memory(2).Model().ItemCount(), state.code.romSize);
    EXPECT_EQ(Memory(2).Model().ItemDigits(), 4);
    EXPECT_TRUE(ChangedCellTexts(Memory(0)).empty());

    Press(ID_GO_OR_BREAK);
    ASSERT_EQ(StoppedLine(), 23);
    views::MemDumpWindow& ram = Memory(0);
    ASSERT_TRUE(RunUntil([&] { return !ChangedCellTexts(ram).empty(); }));
    const int perRow = ram.Model().CellsPerRow();
    const std::string row = ram.Model().RowText(0x30 / perRow);
    EXPECT_EQ(row.substr(0, 5), QString::asprintf("%04X ", 0x30 / perRow * perRow).toStdString());
    EXPECT_EQ(ChangedCellTexts(ram), std::vector<std::string>{" 1"});
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "memory-bar-changed"));

    // A digit typed on cell 0x31 goes to the ICE; the cursor moves on.
    Frame().activateWindow();
    RunUntil([&] { return QApplication::activeWindow() == &Frame(); });
    ram.GoToAddress(0x31);
    ASSERT_TRUE(RunUntil([&] { return ram.hasFocus(); }));
    QTest::keyClicks(&ram, "9");
    EXPECT_EQ(dynamic_cast<EngineDebugger&>(App().Debugger()).IceTarget()->Operations()->ReadRamShadow(0x31), 9u);
    EXPECT_EQ(ram.Model().CurCol(), ram.Model().FixedCols() + (0x32 % perRow) * 2 + 1);

    // The Edit commands are off while the tab has the focus.
    App().OnIdle();
    EXPECT_FALSE(Action(ID_EDIT_COPY)->isEnabled());
    EXPECT_FALSE(Action(ID_EDIT_PASTE)->isEnabled());

    // COUNT_END is a RAM name of the build: its cell comes up in "Memory 1"
    // while "Memory 2" is shown, since that holds it too.
    MemoryBar().SelectTab(1);
    EXPECT_EQ(Frame().MemoryViews()->ShowSymbolInMemoryView("COUNT_END"), 1);
    EXPECT_EQ(MemoryBar().CurrentTab(), 1);
    EXPECT_EQ(Memory(1).Model().CurLine(), 0x0A / Memory(1).Model().CellsPerRow());
    MemoryBar().SelectTab(2);
    EXPECT_EQ(Frame().MemoryViews()->ShowSymbolInMemoryView("COUNT_END"), 1);
    EXPECT_EQ(MemoryBar().CurrentTab(), 1);
    EXPECT_EQ(Frame().MemoryViews()->ShowSymbolInMemoryView("NoSuchName"), 0);

    std::unique_ptr<QMenu> menu(ram.MakeContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << (action->isSeparator() ? QString() : action->text() + (action->isChecked() ? "*" : ""));
    EXPECT_EQ(texts, (QStringList{"Use HorzScroll*", "", "Docking View*", "Hide"}));
    menu->actions()[3]->trigger();
    EXPECT_FALSE(Frame().Docking()->IsDebugBarVisible(kMemoryBar));
}

} // namespace
} // namespace shell::testing
