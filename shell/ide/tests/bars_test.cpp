/*
 * Checks the main frame's docking bars, toolbars, menus and shortcut keys by driving them as the
 * program does: through commands, notifications, key events and saved layout files. Most tests
 * start the whole program on a temporary program folder, act on it, and then read which bars are
 * hidden or what a menu would show. Layouts persist in the TEMP folder, so several tests edit or
 * delete those files between layout switches to see what is restored. Command states are refreshed
 * by the registry's UpdateAll, which is why it often runs just before an action's enabled or
 * checked state is read. A debugger that reports an active session stands in where session-only
 * behaviour is needed.
 */
#include "ide_fixture.h"

#include "ide/bars/docking_bars.h"
#include "ide/frame/ide_notify_channel.h"
#include "ide/menus/frame_toolbars.h"

#include "bars/tab_view_bar.h"
#include "commands/command_ids.h"
#include "commands/menu_command_ids.h"

#include <QContextMenuEvent>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace shell::testing {
namespace {

// A debugger in a debug session: the bars' menu and the View commands of
// the debugger's bars follow it.
class SessionDebugger : public IdeDebugger {
public:
    bool SessionActive() override { return true; }
};

// Apart from Temp, the helpers reach through the frame, so they work only between Start and Stop.
// Temp is just a path and is also used before the start and after the stop.
class BarsTest : public IdeTest {
protected:
    DockingBars& Bars() { return *Frame().Docking(); }
    QDockWidget* Bar(int index) { return Bars().Bar(index); }
    fs::path Temp() { return programFolder / "TEMP"; }
    // isHidden reads the widget's own hide state, so the answer does not depend on whether the
    // frame itself is on screen.
    bool Shown(int index) { return !Bar(index)->isHidden(); }
    QToolBar* Toolbar(int id) { return Frame().Toolbars()->ByCommand(id); }

    // The dump of a menu: "text|id|key|enabled" per item, sub-menus indented.
    QStringList Dump(QMenu& menu, const QString& indent = {})
    {
        // Emitting the signal runs the handlers that prepare a menu for display without opening
        // it. The recursion does the same for each sub-menu, so nested items are current as well.
        emit menu.aboutToShow();
        QStringList lines;
        for (QAction* action : menu.actions()) {
            if (action->isSeparator()) {
                lines << indent + "|";
            } else if (action->menu()) {
                lines << indent + action->text() + ":";
                lines << Dump(*action->menu(), indent + "  ");
            } else {
                lines << indent + QStringLiteral("%1|%2|%3|%4")
                                      .arg(action->text())
                                      .arg(CommandRegistry::IdOf(action))
                                      .arg(action->shortcut().toString())
                                      .arg(action->isEnabled() ? "on" : "off");
            }
        }
        return lines;
    }

    // The menu that a right click on `widget` opens.
    QMenu* RightClick(QWidget* widget)
    {
        // sendEvent delivers the event synchronously, so the menu must already be open when the
        // search below starts. The first visible menu under the frame is returned, so a caller
        // should close it before right-clicking again.
        const QPoint at = widget->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &event);
        for (QMenu* menu : Frame().findChildren<QMenu*>()) {
            if (menu->isVisible())
                return menu;
        }
        return nullptr;
    }
};

TEST_F(BarsTest, AFirstRunMakesTheFolderShowsTheEditingBarsAndStoresTheSizesAtExit)
{
    // Without the folder there is no saved layout, so the visibility checked below is the default
    // one.
    ASSERT_FALSE(fs::exists(Temp()));
    Start();
    EXPECT_TRUE(fs::is_directory(Temp()));
    EXPECT_TRUE(Shown(kWorkspaceBar));
    EXPECT_TRUE(Shown(kOutputBar));
    for (int index : {kWatchBar, kVariableBar, kRegisterBar, kMemoryBar, kDisassemblyBar, kLuMemoryBar,
                      kLuVariableBar, kLuKeyDisplayBar})
        EXPECT_FALSE(Shown(index)) << index;
    EXPECT_FALSE(Toolbar(ID_VIEW_STANDARD_TOOLBAR)->isHidden());
    EXPECT_FALSE(Toolbar(ID_VIEW_EDIT_TOOLBAR)->isHidden());
    EXPECT_FALSE(Toolbar(ID_VIEW_BUILD_TOOLBAR)->isHidden());
    EXPECT_TRUE(Toolbar(ID_VIEW_DEBUG_TOOLBAR)->isHidden());
    // Qt's saveState identifies docks by objectName, so a dock without a proper name could not be
    // restored from a saved layout.
    for (QDockWidget* dock : Frame().findChildren<QDockWidget*>())
        EXPECT_TRUE(dock->objectName().startsWith("bar_")) << dock->objectName().toStdString();
    Stop();
    // The sizes are written at exit, so the file is read only after Stop.
    const std::string all = ReadText(Temp() / "ALL.LC3");
    ASSERT_GE(all.size(), 12u);
    // The explicit length is needed because the literal contains zero bytes; without it the string
    // would end after its first byte.
    EXPECT_EQ(all.substr(0, 12), std::string("\x12\0\0\0\x0a\0\0\0\x7e\x01\0\0", 12));
}

TEST_F(BarsTest, TheOutputTabsAndTheViewCommandsOutsideASession)
{
    Start(ParseCommandLine({Source("demo.asm")}));
    views::CTabViewBar& output = *Bars().TabBar(kOutputBar);
    QStringList tabs;
    for (int i = 0; i < output.Tabs().count(); ++i)
        tabs << output.Tabs().tabText(i);
    EXPECT_EQ(tabs, (QStringList{"Build", "Debug", "Find in Files 1", "Find in Files 2"}));
    // The pane indexes must agree with the tab order above: Debug is tab 1 and the first find tab
    // is 2. There is no log tab among the four, hence -1.
    EXPECT_EQ(Bars().Panes().debugTab, 1);
    EXPECT_EQ(Bars().Panes().firstFindTab, 2);
    EXPECT_EQ(Bars().Panes().logTab, -1);

    Frame().Registry().UpdateAll();
    EXPECT_FALSE(Action(ID_VIEW_WATCH)->isEnabled());
    // Dispatching by id goes around the disabled action, so this checks that the command itself
    // also refuses to run outside a session.
    Frame().Registry().Dispatch(ID_VIEW_WATCH);
    EXPECT_FALSE(Shown(kWatchBar));
    EXPECT_TRUE(Action(ID_VIEW_OUTPUT)->isChecked());
    Action(ID_VIEW_OUTPUT)->trigger();
    EXPECT_FALSE(Shown(kOutputBar));
    // The bar hides at once, but its check mark is read only after the states have been refreshed.
    Frame().Registry().UpdateAll();
    EXPECT_FALSE(Action(ID_VIEW_OUTPUT)->isChecked());
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "bars-editing"));
}

TEST_F(BarsTest, TheDebuggingLayoutComesBackAsTheUserLeftIt)
{
    Start(ParseCommandLine({Source("demo.asm")}));
    // The notification alone switches the layout; no debugger has to run.
    FrameNotifyChannel().Send(IdeNotification{IDN_ENTER_DEBUG, 0, 0, {}});
    for (int index : {kWatchBar, kMemoryBar, kRegisterBar, kVariableBar})
        EXPECT_TRUE(Shown(index)) << index;
    EXPECT_FALSE(Shown(kLuMemoryBar));
    EXPECT_FALSE(Toolbar(ID_VIEW_DEBUG_TOOLBAR)->isHidden());
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "bars-debugging"));

    // The user moves the Memory bar to the left and hides the Watch bar.
    Frame().addDockWidget(Qt::LeftDockWidgetArea, Bar(kMemoryBar));
    Bar(kWatchBar)->hide();
    // Leaving the debug layout saves it in the Simu files, and entering it again reads them. Both
    // user changes, the moved Memory bar and the hidden Watch bar, must survive that round trip.
    FrameNotifyChannel().Send(IdeNotification{IDN_LEAVE_DEBUG, 0, 0, {}});
    EXPECT_FALSE(Shown(kMemoryBar));
    EXPECT_TRUE(fs::exists(Temp() / "Simu_BarState.LC1"));
    FrameNotifyChannel().Send(IdeNotification{IDN_ENTER_DEBUG, 0, 0, {}});
    EXPECT_TRUE(Shown(kMemoryBar));
    EXPECT_EQ(Frame().dockWidgetArea(Bar(kMemoryBar)), Qt::LeftDockWidgetArea);
    EXPECT_FALSE(Shown(kWatchBar));

    // The same mode again writes nothing.
    FrameNotifyChannel().Send(IdeNotification{IDN_LEAVE_DEBUG, 0, 0, {}});
    // The frame is already back in the editing layout. With the file removed, a rewrite by the
    // repeated notification or by the explicit switch would show up as a new file.
    fs::remove(Temp() / "Simu_BarState.LC1");
    FrameNotifyChannel().Send(IdeNotification{IDN_LEAVE_DEBUG, 0, 0, {}});
    Frame().Bars().SwitchLayout(kEditLayout);
    EXPECT_FALSE(fs::exists(Temp() / "Simu_BarState.LC1"));
}

TEST_F(BarsTest, MissingLayoutFilesGiveTheDefaultAndForeignOnesAreSetAside)
{
    Start();
    Frame().Bars().SwitchLayout(kEditLayout);
    Bar(kWorkspaceBar)->hide();
    // Switching away saves the editing layout with the Workspace bar hidden. Deleting its LC1 file
    // then discards that choice, so the return to editing has to fall back to the default.
    Frame().Bars().SwitchLayout(kNoProjectLayout);
    // Edit_BarState.LC1 alone deleted: the default visibility of editing.
    fs::remove(Temp() / "Edit_BarState.LC1");
    Frame().Bars().SwitchLayout(kEditLayout);
    EXPECT_TRUE(Shown(kWorkspaceBar)) << "the Workspace bar hidden while editing is not restored";
    EXPECT_FALSE(Shown(kWatchBar));

    // A registry archive of version 17 leaves the sizes alone and is set aside.
    views::CSizingControlBar& output = *Bars().Bar(kOutputBar);
    // This file was saved when the frame last left the no-project layout, so it is a valid archive
    // until the bytes below are changed.
    std::string archive = ReadText(Temp() / "Null_BarState.LC2");
    // Guards the writes to bytes 0 and 20 below.
    ASSERT_GE(archive.size(), 40u);
    archive[0] = 17;
    archive[20] = 99; // the Output bar's horizontal cy
    programFolder.Write("TEMP/Null_BarState.LC2", archive);
    Frame().Bars().SwitchLayout(kNoProjectLayout);
    // 99 serves as a marker: if the output bar had taken it, the rejected archive would have been
    // applied at least in part. The file must then be found under its .damaged name.
    EXPECT_NE(output.HorzSize().cy, 99);
    EXPECT_TRUE(fs::exists(Temp() / "Null_BarState.LC2.damaged"));

    // A dock state naming a bar the frame lacks is never applied: the
    // default layout shows the Output bar.
    std::string state = ReadText(Temp() / "Edit_BarState.LC1");
    const size_t name = state.find("bar_382");
    ASSERT_NE(name, std::string::npos);
    // Both names are seven characters long, so the rest of the file keeps its position and only
    // the bar's name is wrong.
    state.replace(name, 7, "bar_999");
    programFolder.Write("TEMP/Edit_BarState.LC1", state);
    // Hiding the bar first makes the default layout observable. The frame is in the no-project
    // layout here, so the switch below saves that one and does not overwrite the edited Edit file
    // before reading it.
    Bar(kOutputBar)->hide();
    Frame().Bars().SwitchLayout(kEditLayout);
    EXPECT_TRUE(Shown(kOutputBar));
    EXPECT_TRUE(fs::exists(Temp() / "Edit_BarState.LC1.damaged"));
    EXPECT_TRUE(messages->Messages().empty()) << "no message box: a line in the Build pane";
}

TEST_F(BarsTest, TheToolbarsCarryTheirButtonsAndToggle)
{
    Start();
    const std::vector<QToolBar*>& toolbars = Frame().Toolbars()->Toolbars();
    QStringList titles;
    for (QToolBar* toolbar : toolbars)
        titles << toolbar->objectName();
    // The later indexes rely on this order: toolbars[2] is Debug and toolbars[3] is Build.
    EXPECT_EQ(titles, (QStringList{"Standard", "Edit", "Debug", "Build"}));
    const auto tips = [](QToolBar& toolbar) {
        QStringList list;
        for (QAction* action : toolbar.actions())
            list << (action->isSeparator() ? QStringLiteral("|") : action->toolTip());
        return list;
    };
    // Tooltips are compared letter for letter, including their spelling, and "|" marks a
    // separator.
    EXPECT_EQ(tips(*toolbars[0]),
              (QStringList{"New (Ctrl+N)", "Open (Ctrl+O)", "Save (Ctrl+S)", "Save and Compile", "|",
                           "Add audio files", "Production test mode seting", "|", "Cut (Ctrl+X)", "Copy (Ctrl+C)",
                           "Paste (Ctrl+V)", "|", "Redo (Ctrl+Y)", "Undo (Ctrl+Z)", "|", "About", "|",
                           "Find in Files"}));
    EXPECT_EQ(tips(*toolbars[3]),
              (QStringList{"Build (F7)", "Rebuild All", "Stop Build (Ctrl+Break)", "Download (F8)", "Go (F5)",
                           "Insert/Remove Breakpoint (F9)", "Remove all breakpoints (Ctrl+Shift+F9)"}));
    // The 21 counts separators too, since the list has one entry per action.
    EXPECT_EQ(tips(*toolbars[2]).size(), 21);
    EXPECT_EQ(tips(*toolbars[2]).back(), "Lu Key Display Window");
    for (QToolBar* toolbar : toolbars) {
        for (QAction* action : toolbar->actions())
            EXPECT_TRUE(action->isSeparator() || !action->icon().isNull()) << action->toolTip().toStdString();
    }

    // Each toolbar is flipped from whatever state it has. After a first run three are shown and
    // Debug is hidden, so both directions are covered. The check mark must follow the toolbar each
    // time.
    for (int id : {ID_VIEW_EDIT_TOOLBAR, ID_VIEW_STANDARD_TOOLBAR, ID_VIEW_DEBUG_TOOLBAR, ID_VIEW_BUILD_TOOLBAR}) {
        SCOPED_TRACE(id);
        const bool was = !Toolbar(id)->isHidden();
        Action(id)->trigger();
        Frame().Registry().UpdateAll();
        EXPECT_EQ(Toolbar(id)->isHidden(), was);
        EXPECT_EQ(Action(id)->isChecked(), !was);
    }
}

// Builds the toolbar set on a bare main window, without the program. Only the first toolbar may
// start visible.
TEST(ToolbarSetTest, VariantThreeStartsWithTheLastThreeHidden)
{
    QMainWindow frame;
    // Declared before the registry because the registry's target callback refers to it;
    // destruction in reverse order keeps it alive for as long as the registry.
    CommandMap commands;
    CommandRegistry registry(&frame, [&] { return std::vector<CommandTarget*>{&commands}; });
    FrameToolbarSet toolbars(frame, registry, commands);
    EXPECT_FALSE(toolbars.Toolbars()[0]->isHidden());
    for (size_t i = 1; i < 4; ++i)
        EXPECT_TRUE(toolbars.Toolbars()[i]->isHidden()) << i;
    // The index taken by GetToolbarByIndex is not a position in Toolbars(): 3 and 4 name the same
    // toolbar, 5 names none, and 6 gives the one at position 3.
    EXPECT_EQ(toolbars.GetToolbarByIndex(3), toolbars.GetToolbarByIndex(4));
    EXPECT_EQ(toolbars.GetToolbarByIndex(5), nullptr);
    EXPECT_EQ(toolbars.GetToolbarByIndex(6), toolbars.Toolbars()[3]);
}

TEST_F(BarsTest, ARightClickOnABarOpensTheBarsMenu)
{
    Start();
    QMenu* menu = RightClick(Toolbar(ID_VIEW_STANDARD_TOOLBAR));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), "&Bars-Edit");
    EXPECT_EQ(Dump(*menu).first(), QStringLiteral("Output|382|Alt+2|on"));
    menu->close();
    Stop();

    // The program is started a second time with an active session, and the same gesture must now
    // open the debugging variant of the menu. This time the click is on the status bar, which must
    // offer the menu as well.
    Start({}, std::make_unique<SessionDebugger>());
    menu = RightClick(Frame().statusBar());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), "&Bars-Simu");
    EXPECT_EQ(menu->actions().size(), 15);
    menu->close();
}

TEST_F(BarsTest, TheFrameKeysWorkInTheFrameAndInAFloatingBar)
{
    Start(ParseCommandLine({Source("demo.asm")}));
    std::vector<int> ran;
    // These handlers only record their id, so the order of the entries in ran shows which command
    // each key reached.
    for (int id : {int(ID_BUILD), int(ID_STOP_DEBUGGING), int(ID_NEXT_WINDOW), int(ID_PROJECT_SETTINGS)})
        Frame().Commands().Add(id, [&ran, id] { ran.push_back(id); });
    Frame().Registry().UpdateAll();
    Frame().activateWindow();
    // Shortcuts depend on the active window, so the keys are sent only once activation is
    // confirmed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    QTest::keyClick(&Frame(), Qt::Key_F7);
    QTest::keyClick(&Frame(), Qt::Key_F5, Qt::ShiftModifier);
    QTest::keyClick(&Frame(), Qt::Key_F6, Qt::ControlModifier);
    QTest::keyClick(&Frame(), Qt::Key_F7, Qt::AltModifier);
    EXPECT_EQ(ran, (std::vector<int>{ID_BUILD, ID_STOP_DEBUGGING, ID_NEXT_WINDOW, ID_PROJECT_SETTINGS}));

    QDockWidget* output = Bar(kOutputBar);
    // A floating bar is a window of its own and receives the keys instead of the frame, yet the
    // frame's commands must still run. Ctrl+Tab reaches the same command here as Ctrl+F6 did
    // above.
    output->setFloating(true);
    output->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(output));
    ran.clear();
    QTest::keyClick(output->widget(), Qt::Key_F7);
    QTest::keyClick(output->widget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(ran, (std::vector<int>{ID_BUILD, ID_NEXT_WINDOW}));

    // The floating bar took the activation, so the frame has to get it back. Alt+0 is a toggle:
    // the first press hides the Workspace bar and the second shows it.
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    QTest::keyClick(&Frame(), Qt::Key_0, Qt::AltModifier);
    EXPECT_FALSE(Shown(kWorkspaceBar));
    QTest::keyClick(&Frame(), Qt::Key_0, Qt::AltModifier);
    EXPECT_TRUE(Shown(kWorkspaceBar));
}

// A command that became possible since the last idle pass (a stop the
// frame has not shown yet) takes its key at once: the key is not dropped.
TEST_F(BarsTest, AKeyFindsTheCommandStateOfTheMomentNotOfTheLastIdlePass)
{
    Start(ParseCommandLine({Source("demo.asm")}));
    // The idle passes of the frame's close, after this body, still ask.
    const auto possible = std::make_shared<bool>(false);
    int ran = 0;
    // The last argument is the state callback. Its first value decides whether the command is
    // enabled, and it reads the flag each time it is asked.
    Frame().Commands().Add(ID_STEP_INTO, [&ran] { ++ran; }, [possible] { return CommandState{*possible, false}; });
    // This pass records the command as disabled. The flag changes afterwards without another pass,
    // so F11 can work only if the key press asks for the state again.
    Frame().Registry().UpdateAll();
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    *possible = true;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
    EXPECT_EQ(ran, 1);
    *possible = false;
    // The opposite case: the command has just become impossible, so the key must not run it and
    // the count stays at 1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
    EXPECT_EQ(ran, 1);
}

TEST_F(BarsTest, TheMenusOfEachWindowWithTheirStates)
{
    Start();
    EXPECT_EQ(Dump(*Frame().Menus().Popup("&Help")), QStringList{"&About Assembly...|57664||on"});
    App().OpenDocumentFile(Source("demo.asm"));
    const QStringList view = Dump(*Frame().Menus().Popup("&View"));
    // In the dump a sub-menu is a line ending in a colon with its items indented by two spaces.
    // Watch is off because there is no debug session.
    EXPECT_EQ(view.mid(0, 4), (QStringList{"Wor&kspace|380|Alt+0|on", "&Output|382|Alt+2|on", "&Debug Windows:",
                                           "  &Watch|383|Alt+3|off"}));
    EXPECT_TRUE(view.contains("  &Call Stack|387|Alt+7|off"));
    EXPECT_TRUE(view.contains("Prev Trace|32803|Ctrl+Shift+F3|off"));
    EXPECT_TRUE(view.contains("Next Trace|32804|Ctrl+F3|off"));
    const QStringList debug = Dump(*Frame().Menus().Popup("&Debug"));
    EXPECT_EQ(debug.first(), "&Build|32983|F7|on");
    // Labels must match exactly, including the double space after "Midi Tools". For Go the key is
    // part of the label after a tab, so its shortcut column is empty.
    for (const char* item : {"Midi Tools  |32992|Ctrl+M|off", "Flash Writer|33012||off",
                             "Show Firware Version|33013||off", "&Go\tF5|32780||on"})
        EXPECT_TRUE(debug.contains(QString::fromLatin1(item))) << item;
    EXPECT_EQ(Dump(*Frame().Menus().Popup("&Edit")).first(), "&Undo|57643|Ctrl+Z|off");
    EXPECT_TRUE(testsupport::SaveScreenshot(*Frame().Menus().Popup("&Debug"), "menu-debug"));

    App().OpenDocumentFile(Source("voice.lu", "[DEVICE]\r\n"));
    // The menus change with the active window, so they are looked up again by title: Output was
    // command 382 in the assembly window and is 32783 here.
    EXPECT_EQ(Dump(*Frame().Menus().Popup("&View")).first(), "&Output|32783||off");
    const QStringList luDebug = Dump(*Frame().Menus().Popup("&Debug"));
    EXPECT_TRUE(luDebug.contains("Mld2Mid|32811||off"));
    EXPECT_TRUE(luDebug.contains("WaveSplit|32812||off"));
}

TEST_F(BarsTest, CallStackChangesNothingDuringASession)
{
    Start(ParseCommandLine({Source("demo.asm")}), std::make_unique<SessionDebugger>());
    std::vector<bool> before;
    // Not each index below kBarCount need have a bar. The null test comes first because Shown
    // dereferences the bar, and an absent bar counts as not shown.
    for (int index = 0; index < kBarCount; ++index)
        before.push_back(Bar(index) && Shown(index));
    Frame().Registry().UpdateAll();
    EXPECT_TRUE(Action(ID_VIEW_CALL_STACK)->isEnabled());
    Action(ID_VIEW_CALL_STACK)->trigger();
    for (int index = 0; index < kBarCount; ++index)
        EXPECT_EQ(Bar(index) && Shown(index), before[static_cast<size_t>(index)]) << index;
    // The counter-check: Watch does open its bar in the same session, so the lack of change above
    // belongs to Call Stack and not to View commands that are dead altogether.
    Action(ID_VIEW_WATCH)->trigger();
    EXPECT_TRUE(Shown(kWatchBar));
}

} // namespace
} // namespace shell::testing
