// The debugger's views follow the target on the demo and the USB ICE: a PC
// typed into the "Reg" tab moves the source arrow at once; the first stop of
// a second session shows nothing changed and the chip's RAM as it is; a name
// inserted into "Reg" is a row with its value; an entry picked in "Call:"
// takes the look-up's scope and refreshes the register views.
#include "changed_cells.h"
#include "ice_demo_test.h"
#include "name_value_probe.h"

#include "ide/bars/docking_bars.h"
#include "ide/bars/frame_memory_views.h"

#include "auto_view/auto_view_window.h"
#include "bars/tab_view_bar.h"
#include "commands/menu_command_ids.h"
#include "inplace_edit.h"
#include "line_views/display_list.h"
#include "pelcon_sim_session.h"
#include "symbols/auto_lists.h"
#include "watch/debug_lists.h"

#include <QComboBox>
#include <QTest>

namespace shell::testing {
namespace {

class ViewsFollowTargetTest : public IceDemoTest {
protected:
    views::AutoViewWindow& RegTab()
    {
        views::CTabViewBar& bar = *Frame().Docking()->TabBar(kRegisterBar);
        bar.SelectTab(0);
        return dynamic_cast<views::AutoViewWindow&>(*bar.GetTabView(0));
    }
    views::MemDumpWindow& Memory1() { return Frame().MemoryViews()->View(0); }
    void Focus(QWidget& widget)
    {
        Frame().activateWindow();
        RunUntil([&] { return QApplication::activeWindow() == &Frame(); });
        widget.setFocus();
        EXPECT_TRUE(RunUntil([&] { return widget.hasFocus(); }));
    }
    // The in-place box of the view, once it is open.
    views::CInPlaceEdit* Box(views::AutoViewWindow& view)
    {
        views::CInPlaceEdit* box = nullptr;
        EXPECT_TRUE(RunUntil([&] { return (box = view.viewport()->findChild<views::CInPlaceEdit*>()) != nullptr; }));
        return box;
    }

    testing_pelcon::PelconSimSession pelcon{"[Device0]\n"};
};

TEST_F(ViewsFollowTargetTest, APcTypedIntoTheRegTabMovesTheArrowAtOnce)
{
    Start(ParseCommandLine({DemoCopy()}));
    ToggleAt(18);
    Press(ID_DEBUG_RESET);
    ASSERT_EQ(StoppedLine(), 12);
    Press(ID_GO_OR_BREAK);
    ASSERT_EQ(StoppedLine(), 18);
    ASSERT_TRUE(ArrowOn(18));

    views::AutoViewWindow& reg = RegTab();
    Focus(reg);
    ASSERT_EQ(reg.Model().Row(0)->item.text, "PC");
    QTest::mouseClick(reg.viewport(), Qt::LeftButton, {}, RowPoint(reg, 0, reg.Model().NameWidth() + 40));
    views::CInPlaceEdit* box = Box(reg);
    ASSERT_NE(box, nullptr);
    box->selectAll();
    QTest::keyClicks(box, "0");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(App().Debugger().ProgramCounter(), 0u);
    EXPECT_TRUE(ArrowOn(12)) << "the arrow follows the typed PC without a step";
    EXPECT_FALSE(ArrowOn(18));
    EXPECT_EQ(Shown(reg)[5], " 0x000000");
}

TEST_F(ViewsFollowTargetTest, TheFirstStopOfASecondSessionShowsTheChipAsItIsWithNothingChanged)
{
    Start(ParseCommandLine({DemoCopy()}));
    ToggleAt(23);
    Press(ID_DEBUG_RESET);
    ASSERT_EQ(StoppedLine(), 12);
    Press(ID_GO_OR_BREAK);
    ASSERT_EQ(StoppedLine(), 23);
    ASSERT_FALSE(ChangedCellTexts(Memory1()).empty());
    Press(ID_STOP_DEBUGGING);
    ASSERT_TRUE(RunUntil([&] { return !App().Debugger().SessionActive() && Idle(); }));

    Press(ID_DEBUG_RESET);
    ASSERT_EQ(StoppedLine(), 12);
    EXPECT_TRUE(ChangedCellTexts(Memory1()).empty()) << "no cell is red at the first stop";
    EXPECT_TRUE(RedTexts(RegTab()).empty()) << "nor the PC";
    // M0 (cell 0x30) as the ICE holds it now.
    debugger::IceOperations& ice = *dynamic_cast<EngineDebugger&>(App().Debugger()).IceTarget()->Operations();
    const int perRow = Memory1().Model().CellsPerRow();
    const std::string row = Memory1().Model().RowText(0x30 / perRow);
    const std::string cell = QString::asprintf(" %X", ice.ReadRamShadow(0x30)).toStdString();
    EXPECT_NE(row.find(cell), std::string::npos) << row;
}

TEST_F(ViewsFollowTargetTest, ANameInsertedIntoTheRegTabIsARowWithItsValue)
{
    Start(ParseCommandLine({DemoCopy()}));
    Press(ID_DEBUG_RESET);
    ASSERT_EQ(StoppedLine(), 12);
    views::AutoViewWindow& reg = RegTab();
    Focus(reg);
    QTest::keyClick(&reg, Qt::Key_Home);
    QTest::keyClick(&reg, Qt::Key_Insert);
    views::CInPlaceEdit* box = Box(reg);
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, "P3");
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_TRUE(RunUntil([&] { return reg.Model().LineCount() == 2; }));
    EXPECT_EQ(reg.Model().Row(0)->item.text, "P3");
    const std::vector<std::string> shown = Shown(reg);
    ASSERT_GE(shown.size(), 6u);
    EXPECT_EQ(shown[3], "P3");
    EXPECT_EQ(shown[5].rfind(" 0x", 0), 0u) << shown[5];
}

TEST_F(ViewsFollowTargetTest, AnEntryPickedInCallRefreshesTheRegisterViews)
{
    Start(ParseCommandLine({DemoCopy()}));
    ToggleAt(17);
    Press(ID_DEBUG_RESET);
    ASSERT_EQ(StoppedLine(), 12);
    Press(ID_GO_OR_BREAK);
    ASSERT_EQ(StoppedLine(), 17);
    views::CTabViewBar& variable = *Frame().Docking()->TabBar(kVariableBar);
    QComboBox* calls = variable.CallList();
    ASSERT_NE(calls, nullptr);
    ASSERT_GE(calls->count(), 1);
    views::AutoViewWindow& reg = RegTab();
    const int rows = reg.Model().LineCount();
    // A name enters the register group behind the views' back.
    ASSERT_TRUE(App().Debugger().Lists()->UpdateWatchList(debugger::kRegisterGroupListKind, 0, "P3", 0, true));
    ASSERT_EQ(reg.Model().LineCount(), rows);

    calls->setCurrentIndex(0);
    emit calls->activated(0);
    EXPECT_EQ(reg.Model().LineCount(), rows + 1) << "the register views read their lists anew";
    EXPECT_EQ(reg.Model().Row(0)->item.text, "P3");
}

} // namespace
} // namespace shell::testing
