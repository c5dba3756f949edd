// The Watch bar in the running program: during a session on the USB ICE the
// assembly view's "Add to &Watch of NAME" puts the name into the watch tab
// shown (showing a hidden bar), the row shows the stand-in's value, a value
// edited in place goes to the ICE, names are typed on the empty row and
// deleted, and the view's menu switches the display format.
#include "ice_demo_test.h"
#include "name_value_probe.h"

#include "ide/bars/docking_bars.h"
#include "ide/bars/frame_watch_views.h"
#include "ide/frame/status_panes.h"

#include "auto_view/auto_view_window.h"
#include "bars/tab_view_bar.h"
#include "commands/menu_command_ids.h"
#include "inplace_edit.h"
#include "line_views/virtual_keys.h"
#include "pelcon_sim_session.h"
#include "testsupport/screenshots.h"
#include "watch/debug_lists.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QTest>

namespace shell::testing {
namespace {

class WatchBarTest : public IceDemoTest {
protected:
    views::AutoViewWindow& Watch(int tab) { return Frame().WatchViews()->View(tab); }
    views::CTabViewBar& WatchBar() { return *Frame().Docking()->TabBar(kWatchBar); }
    static bool Shows(views::AutoViewWindow& view, const std::string& text)
    {
        const std::vector<std::string> texts = Shown(view);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // The menu key with the caret on the cell of the source view, then the
    // menu's add-to-watch entry.
    void AddToWatchAt(editor::CellPosition cell, const QString& expected)
    {
        SourceView& view = View();
        view.Apply([&](editor::CMEditView& core) { core.PlaceCaret(cell); });
        QContextMenuEvent event(QContextMenuEvent::Keyboard, {}, {});
        QApplication::sendEvent(&view, &event);
        QMenu* menu = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* shown = qobject_cast<QMenu*>(widget); shown && shown->isVisible())
                    menu = shown;
            }
            return menu != nullptr;
        }));
        QAction* add = Action(ID_ADD_TO_WATCH);
        ASSERT_TRUE(add->isEnabled());
        EXPECT_EQ(add->text(), expected);
        menu->close();
        add->trigger();
    }
    views::CInPlaceEdit* Box(views::AutoViewWindow& view)
    {
        views::CInPlaceEdit* box = nullptr;
        RunUntil([&] { return (box = view.viewport()->findChild<views::CInPlaceEdit*>()) != nullptr; });
        return box;
    }
    // Types into the box and ends it with Enter; the box goes.
    void Enter(views::CInPlaceEdit* box, const QString& text)
    {
        const QPointer<views::CInPlaceEdit> open(box);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_TRUE(RunUntil([&] { return open.isNull(); }));
    }

    testing_pelcon::PelconSimSession pelcon{"[Device0]\nTranscript=ice0.log\n"};
};

TEST_F(WatchBarTest, ANameAddedFromTheSourceShowsAndEditsItsValueOnTheIce)
{
    Start(ParseCommandLine({DemoCopy()}));
    Action(ID_DEBUG_RESET)->trigger();
    ASSERT_TRUE(RunUntil([&] {
        return !Run().busy && !Run().runThreadActive && Frame().Panes().Text(StatusPanes::kRunState) == "Stop";
    }));
    ASSERT_TRUE(Frame().Docking()->IsDebugBarVisible(kWatchBar));
    EXPECT_EQ(Shown(Watch(0)), (std::vector<std::string>{" Name", " Value"}));

    // "COUNT_END EQU 10" on line 9: the build keeps COUNT_END as a RAM name.
    AddToWatchAt({8, 2}, "Add to &Watch of COUNT_END");
    ASSERT_EQ(App().Debugger().Lists()->Watch(0).names, std::vector<std::string>{"COUNT_END"});
    EXPECT_EQ(Watch(0).Model().CursorName(), "COUNT_END");
    EXPECT_TRUE(Shows(Watch(0), " 0x0")) << ::testing::PrintToString(Shown(Watch(0)));

    // A click on the value of the current row opens its box; Enter writes.
    views::AutoViewWindow& watch = Watch(0);
    watch.setFocus();
    watch.Model().OnNavKey(views::kVkHome, false);
    QTest::mouseClick(watch.viewport(), Qt::LeftButton, {}, RowPoint(watch, 0, watch.Model().NameWidth() + 30));
    views::CInPlaceEdit* box = Box(watch);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "0x0");
    box->selectAll();
    Enter(box, "5");
    ASSERT_TRUE(RunUntil([&] { return Shows(watch, " 0x5"); })) << ::testing::PrintToString(Shown(watch));
    EXPECT_EQ(dynamic_cast<EngineDebugger&>(App().Debugger()).IceTarget()->Operations()->ReadRamShadow(0x0A), 5u);

    // A name typed on the empty row, then Delete takes it away.
    QTest::keyClick(&watch, Qt::Key_End);
    QTest::keyClick(&watch, Qt::Key_Return);
    box = Box(watch);
    ASSERT_NE(box, nullptr);
    Enter(box, "Delay");
    ASSERT_TRUE(RunUntil([&] { return Shows(watch, "Delay"); }));
    EXPECT_EQ(App().Debugger().Lists()->Watch(0).names, (std::vector<std::string>{"COUNT_END", "Delay"}));
    EXPECT_EQ(App().Debugger().Lists()->Watch(0).dirty, debugger::kWatchChangedByWindow);
    EXPECT_TRUE(testsupport::SaveScreenshot(WatchBar(), "watch-bar"));
    QTest::keyClick(&watch, Qt::Key_Delete);
    EXPECT_EQ(App().Debugger().Lists()->Watch(0).names, std::vector<std::string>{"COUNT_END"});

    // The view's menu: the formats, the current one checked.
    std::unique_ptr<QMenu> menu(watch.MakeContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << (action->isSeparator() ? QString() : action->text() + (action->isChecked() ? "*" : ""));
    EXPECT_EQ(texts, (QStringList{"Hex. Display*", "Dec. Display", "ASCLL Display", "", "Docking View*", "Hide"}));
    menu->actions()[1]->trigger();
    EXPECT_TRUE(Shows(watch, " 5"));
    menu->actions()[5]->trigger();
    EXPECT_FALSE(Frame().Docking()->IsDebugBarVisible(kWatchBar));

    // With the bar hidden, the name goes to the tab it shows, and the bar comes back.
    WatchBar().SelectTab(1);
    AddToWatchAt({16, 17}, "Add to &Watch of P2"); // "MOV     P2 A" on line 17
    EXPECT_TRUE(Frame().Docking()->IsDebugBarVisible(kWatchBar));
    EXPECT_EQ(App().Debugger().Lists()->Watch(1).names, std::vector<std::string>{"P2"});
    EXPECT_TRUE(App().Debugger().Lists()->Watch(0).names.size() == 1) << "the tab shown took it";
}

// Without a project the watch lists are kept in the IDE state file: a name
// added in one run is in Watch 1 of the next run on the same program
// folder, and its session shows its value.
TEST_F(WatchBarTest, AWatchAddedWithoutAProjectIsInWatchOneOfTheNextRun)
{
    const std::string demo = DemoCopy();
    const auto startSession = [&] {
        Action(ID_DEBUG_RESET)->trigger();
        ASSERT_TRUE(RunUntil([&] {
            return !Run().busy && !Run().runThreadActive && Frame().Panes().Text(StatusPanes::kRunState) == "Stop";
        }));
    };
    Start(ParseCommandLine({demo}));
    startSession();
    AddToWatchAt({8, 2}, "Add to &Watch of COUNT_END");
    ASSERT_EQ(App().Debugger().Lists()->Watch(0).names, std::vector<std::string>{"COUNT_END"});
    Stop();
    EXPECT_NE(ReadText(programFolder / "VARLO40K.IN2").find("[WATCH_0]\r\nVAR_0=COUNT_END\r\n"), std::string::npos);

    Start(ParseCommandLine({demo}));
    EXPECT_EQ(App().Debugger().Lists()->Watch(0).names, std::vector<std::string>{"COUNT_END"});
    startSession();
    EXPECT_TRUE(Shows(Watch(0), "COUNT_END")) << ::testing::PrintToString(Shown(Watch(0)));
    EXPECT_TRUE(Shows(Watch(0), " 0x0")) << ::testing::PrintToString(Shown(Watch(0)));
    for (int tab = 1; tab < 4; ++tab)
        EXPECT_TRUE(App().Debugger().Lists()->Watch(tab).names.empty()) << tab;
}

} // namespace
} // namespace shell::testing
