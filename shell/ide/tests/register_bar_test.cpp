// The Register bar's list tabs and the Auto tab in the running program: on
// the demo, F9 on line 18, Ctrl+F5 and F5 stop there on the USB ICE; "Reg"
// shows PC from the ICE, "DS" the I/O names, "Auto" the Auto list the stop
// made; a value edited in "DS" goes to the ICE; while a list view has the
// focus only its own Edit commands are enabled.
#include "ice_demo_test.h"
#include "name_value_probe.h"

#include "ide/bars/docking_bars.h"
#include "ide/frame/status_panes.h"

#include "app/assembler_session.h"
#include "auto_view/auto_view_window.h"
#include "bars/tab_view_bar.h"
#include "commands/menu_command_ids.h"
#include "inplace_edit.h"
#include "pelcon_sim_session.h"
#include "testsupport/screenshots.h"
#include "watch/debug_lists.h"

#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace shell::testing {
namespace {

class RegisterBarTest : public IceDemoTest {
protected:
    views::CTabViewBar& Bar(int index) { return *Frame().Docking()->TabBar(index); }
    int PositionOf(int bar, const QString& name)
    {
        for (int position = 0; position < Bar(bar).Tabs().count(); ++position) {
            if (Bar(bar).Tabs().tabText(position) == name)
                return position;
        }
        throw std::runtime_error("no tab " + name.toStdString());
    }
    // The list view of the tab named `name`.
    views::AutoViewWindow& Tab(int bar, const QString& name)
    {
        return dynamic_cast<views::AutoViewWindow&>(*Bar(bar).GetTabView(PositionOf(bar, name)));
    }
    // Shows the tab and grabs its bar.
    void Grab(int bar, const QString& name, const QString& screenshot)
    {
        Bar(bar).SelectTab(PositionOf(bar, name));
        EXPECT_TRUE(testsupport::SaveScreenshot(Bar(bar), screenshot));
    }
    static std::vector<std::string> Names(views::AutoViewWindow& view)
    {
        std::vector<std::string> names;
        for (int row = 0; row < view.Model().LineCount(); ++row) {
            if (view.Model().Row(row)->level == 0)
                names.push_back(view.Model().Row(row)->item.text);
        }
        return names;
    }
    // The 1-based line the target stopped at, once the debugger is idle again.
    int StoppedLine()
    {
        EXPECT_TRUE(RunUntil([&] {
            return !Run().busy && !Run().runThreadActive && Frame().Panes().Text(StatusPanes::kRunState) == "Stop";
        }));
        return static_cast<int>(App().Assembler()->Memory().codeRecords[App().Debugger().ProgramCounter()].line);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        App().OnIdle();
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    void Focus(QWidget& widget)
    {
        Frame().activateWindow();
        RunUntil([&] { return QApplication::activeWindow() == &Frame(); });
        widget.setFocus();
        EXPECT_TRUE(RunUntil([&] { return widget.hasFocus(); }));
    }

    testing_pelcon::PelconSimSession pelcon{"[Device0]\nTranscript=ice0.log\n"};
};

TEST_F(RegisterBarTest, TheListTabsShowTheIcesStopAtTheBreakpoint)
{
    Start(ParseCommandLine({DemoCopy()}));
    Focus(View());
    View().Apply([](editor::CMEditView& core) { core.PlaceCaret({17, 0}); });
    Key(Qt::Key_F9);
    Key(Qt::Key_F5, Qt::ControlModifier);
    ASSERT_EQ(StoppedLine(), 12);
    Focus(View());
    Key(Qt::Key_F5);
    ASSERT_EQ(StoppedLine(), 18);
    ASSERT_TRUE(Frame().Docking()->IsDebugBarVisible(kRegisterBar));

    // "Reg": the register group's PC, from the ICE, which F5 moved.
    views::AutoViewWindow& reg = Tab(kRegisterBar, "Reg");
    const std::uint32_t pc = App().Debugger().IceProgramCounter();
    EXPECT_EQ(pc, App().Debugger().ProgramCounter());
    char pcText[16];
    std::snprintf(pcText, sizeof pcText, " 0x%06X", static_cast<unsigned>(pc));
    Grab(kRegisterBar, "Reg", "register-bar-reg");
    EXPECT_EQ(Shown(reg), (std::vector<std::string>{" Name", "  ", " Value", "PC", "H", pcText}));

    Grab(kRegisterBar, "All", "register-bar-all");

    // "Auto": the registers that the lines at the PC name.
    views::AutoViewWindow& autoTab = Tab(kVariableBar, "Auto");
    std::vector<std::string> autoNames;
    for (const debugger::WatchSlot& row : App().Debugger().Lists()->Auto())
        autoNames.push_back(row.item.text);
    EXPECT_EQ(Names(autoTab), autoNames);
    Grab(kVariableBar, "Auto", "variable-bar-auto");

    // "DS": the I/O registers with PC among them; a value typed there goes
    // to the ICE's register.
    views::AutoViewWindow& ds = Tab(kRegisterBar, "DS");
    const std::vector<std::string> io = Names(ds);
    for (const char* name : {"P0", "P1", "P2", "P3", "P4", "P5", "P6", "P7", "PC"})
        EXPECT_NE(std::find(io.begin(), io.end(), name), io.end()) << name << ::testing::PrintToString(io);
    Grab(kRegisterBar, "DS", "register-bar-ds");
    Focus(ds);
    const int p2 = static_cast<int>(std::find(io.begin(), io.end(), "P2") - io.begin());
    Key(Qt::Key_Home);
    for (int row = 0; row < p2; ++row)
        Key(Qt::Key_Down);
    ASSERT_EQ(ds.Model().CurLine(), p2);
    QTest::mouseClick(ds.viewport(), Qt::LeftButton, {},
                      RowPoint(ds, p2 - ds.Model().TopLine(), ds.Model().NameWidth() + 40));
    views::CInPlaceEdit* box = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (box = ds.viewport()->findChild<views::CInPlaceEdit*>()) != nullptr; }));
    box->selectAll();
    QTest::keyClicks(box, "9");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(ds.Model().EditMode(), 0);
    EXPECT_EQ(dynamic_cast<EngineDebugger&>(App().Debugger()).IceTarget()->Access()->ReadIoRegisterByName("P2"), 9u);
    EXPECT_EQ(Shown(ds)[static_cast<size_t>(3 * (p2 - ds.Model().TopLine()) + 5)], " 0x9");
    EXPECT_TRUE(testsupport::SaveScreenshot(Bar(kRegisterBar), "register-bar-ds-edited"));

    // The Edit menu: Copy takes the row's name, Find and Select All are not the view's.
    App().OnIdle();
    EXPECT_TRUE(Action(ID_EDIT_COPY)->isEnabled());
    EXPECT_FALSE(Action(ID_EDIT_FIND)->isEnabled());
    EXPECT_FALSE(Action(ID_EDIT_SELECT_ALL)->isEnabled());
}

} // namespace
} // namespace shell::testing
