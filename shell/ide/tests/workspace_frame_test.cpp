// The workspace tabs, the ROM usage bar and Project Setting in the running
// frame: builds, project opens, notifications and keys as a user makes them.
#include "testsupport/test_folders.h"
#include "ide_fixture.h"
#include "worker_hold.h"

#include "ide/bars/docking_bars.h"
#include "ide/bars/frame_workspace.h"
#include "ide/frame/status_panes.h"
#include "ide/output/output_pane_view.h"
#include "ide/output/output_panes.h"
#include "ide/source_windows/source_view.h"

#include "file_view.h"
#include "info_view.h"
#include "project_setting_dialog.h"
#include "rom_usage_bar.h"

#include "bars/tab_view_bar.h"
#include "build_commands/build_commands.h"
#include "commands/command_ids.h"
#include "commands/menu_command_ids.h"
#include "editor/cmedit_view.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include <sys/stat.h>

namespace shell::testing {
namespace {

// Gives the first-column texts of the direct children only. The null test comes first in the loop
// condition, so a missing item gives an empty list and a readable mismatch instead of a crash.
QStringList Texts(QTreeWidgetItem* item)
{
    QStringList texts;
    for (int i = 0; item && i < item->childCount(); ++i)
        texts << item->child(i)->text(0);
    return texts;
}

// The tests read the tree widgets of the running frame directly and compare them with what a build
// or an opened project should have put there. Work started by a click may finish only after events
// have run, hence the many RunUntil calls; a build command, by contrast, has ended when its call
// returns.
class WorkspaceFrameTest : public IdeTest {
protected:
    // Joins the build pane's lines into one text for failure messages, so that a failed build
    // explains itself.
    std::string PaneText()
    {
        const OutputPaneView& pane = *App().Output()->BuildPane();
        std::string text;
        for (int i = 0; i < pane.LineCount(); ++i)
            text += pane.LineText(i) + "\n";
        return text;
    }
    FrameWorkspace& Workspace() { return Frame().Workspace(); }
    // The tree's first top-level item; it reads "No Project" before anything is built or opened.
    QTreeWidgetItem* Root(CFileView& view) { return view.topLevelItem(0); }

    void DoubleClick(CFileView& view, QTreeWidgetItem* item)
    {
        // The bar shows the view's tab, as a click on the tab does.
        Frame().Docking()->ShowDebugBar(kWorkspaceBar, true);
        // Tab 0 holds the files and tab 1 the labels; the item passed in must belong to `view`.
        Frame().Docking()->TabBar(kWorkspaceBar)->SelectTab(&view == &Workspace().Files() ? 0 : 1);
        // Scrolling comes before the rectangle is read, because visualItemRect is in viewport
        // coordinates and a row scrolled out of sight would put the click outside the viewport.
        view.scrollToItem(item);
        const QPoint point = view.visualItemRect(item).center();
        // Qt reports a double-click as press, release, double-click, release: the second press
        // arrives as the double-click event itself.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease}) {
            // The last button argument is the set still held down, so it is empty on a release,
            // while the button that caused the event stays the left one.
            QMouseEvent event(type, point, view.viewport()->mapToGlobal(point), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view.viewport(), &event);
        }
    }

    // A module of the sample chip whose label is `label`.
    static std::string Module(const std::string& label)
    {
        // Module("EntryB") has the label EntryB on its third line and a jump back to it on the
        // fifth. The label is a parameter so that modules of one project can have different names.
        return "TQ40K12S\r\nPROGRAM\r\n" + label + ":\r\n        PAGE3\r\n        JMP     " + label + "\r\n";
    }
    // The program started with a project of a.asm (`first`), b.asm and c.asm open.
    void StartWithThreeModules(const std::string& first)
    {
        // The text of a.asm comes from the caller, so a test can make the first module of the link
        // list a failing one.
        Source("a.asm", first);
        Source("b.asm", Module("EntryB"));
        Source("c.asm", Module("EntryC"));
        const std::string project = Source("three.prj", "[LINK]\r\nITEM_1=a.asm\r\nITEM_2=b.asm\r\nITEM_3=c.asm\r\n");
        Start();
        OpenProject(project);
        ASSERT_TRUE(CurrentProject().projectOpen) << ::testing::PrintToString(messages->Texts());
    }

    // The demo and the Lu sample beside it, as the samples folder lays them out.
    void CopySamples()
    {
        // Without options fs::copy takes the files directly in each folder, not its subfolders.
        // The two copies must stay side by side, because demo.asm names its wave as
        // ..\lu\HELLO.WAV.
        const fs::path samples = fs::path(testsupport::kSourceDir) / "samples";
        fs::copy(samples / "demo", sourceFolder / "demo");
        fs::copy(samples / "lu", sourceFolder / "lu");
    }
};

TEST_F(WorkspaceFrameTest, ABuildFillsBothTabs)
{
    Start();
    EXPECT_EQ(Root(Workspace().Files())->text(0), "No Project");
    EXPECT_EQ(Root(Workspace().Labels())->text(0), "No Project");

    CopySamples();
    // Without its voice: the audio library stays bound to the program folder
    // of the first test that started the program, which is gone by now.
    const std::string demo = (sourceFolder / "demo" / "demo.asm").string();
    std::string text = ReadText(demo);
    // The first text is also the tail of the PLAY line, so the wave's own entry has to be found
    // before that line; in the other order the PLAY line would be cut and not found afterwards. A
    // text that is missing makes erase throw, as npos lies past the end.
    for (const char* line : {"..\\lu\\HELLO.WAV\n", "        PLAY    ..\\lu\\HELLO.WAV\n"})
        text.erase(text.find(line), std::string(line).size());
    sourceFolder.Write("demo/demo.asm", text);
    ASSERT_NE(App().OpenDocumentFile(demo), nullptr);
    // The call returns once the build has ended, so buildOk can be read right after it.
    ASSERT_TRUE(DispatchCommand(Frame().CommandChain(), ID_ASSEMBLY));
    ASSERT_TRUE(App().Build()->flags.buildOk) << ::testing::PrintToString(messages->Texts());
    QTreeWidgetItem* files = Root(Workspace().Files());
    EXPECT_EQ(files->text(0), "demo files");
    EXPECT_EQ(Texts(files).first(), "Source Files");
    EXPECT_EQ(Texts(files->child(0)), QStringList{"demo.asm"});
    EXPECT_EQ(Texts(files).last(), "Include files");
    QTreeWidgetItem* labels = Root(Workspace().Labels());
    EXPECT_EQ(labels->text(0), "demo infomatiom");
    EXPECT_EQ(Texts(labels), (QStringList{"Code Label", "Data Label"}));
    // Labels are listed by name, not by their place in the source, so child(1), used below, is
    // Delay.
    EXPECT_EQ(Texts(labels->child(0)),
              (QStringList{"Count", "Delay", "DelayDone", "DelayLoop", "Greet", "Start"}));

    // A code label shows its line in the source window (notification 8).
    App().CloseAllDocumentWindows();
    // All windows were closed just before, so an active window can only have come from this
    // double-click.
    DoubleClick(Workspace().Labels(), labels->child(0)->child(1));
    ASSERT_TRUE(RunUntil([this] { return Active() != nullptr; }));
    EXPECT_EQ(Active()->Document().PathName(), demo);
    // And the file item brings its window back (notification 7).
    App().CloseAllDocumentWindows();
    DoubleClick(Workspace().Files(), Root(Workspace().Files())->child(0)->child(0));
    ASSERT_TRUE(RunUntil([this] { return Active() != nullptr; }));
    EXPECT_EQ(Active()->Document().PathName(), demo);
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "workspace_bar_after_build"));
}

TEST_F(WorkspaceFrameTest, OpenProjectShowsItsListsAndSavesTheTreeOrder)
{
    for (const char* name : {"a.asm", "b.asm", "c.asm", "h.inc", "y.inc", "X.LIB"})
        Source(name);
    // The [DEPEND] list is spread over two folders: y.inc goes to the include files and X.LIB to
    // the library files, while TQ30K.ASM is shown in neither. [HEAD] has a folder of its own.
    const std::string project = Source("demo.prj", "[LINK]\r\nITEM_1=a.asm\r\nITEM_2=b.asm\r\nITEM_3=c.asm\r\n"
                                                   "[HEAD]\r\nITEM_1=h.inc\r\n[DEPEND]\r\nITEM_1=y.inc\r\n"
                                                   "ITEM_2=X.LIB\r\nITEM_3=TQ30K.ASM\r\n");
    Start();
    OpenProject(project);
    ASSERT_TRUE(CurrentProject().projectOpen) << ::testing::PrintToString(messages->Texts());

    CFileView& view = Workspace().Files();
    QTreeWidgetItem* root = Root(view);
    EXPECT_EQ(Texts(root), (QStringList{"Source Files", "Header Files", "Include files", "Library files"}));
    EXPECT_EQ(Texts(root->child(0)), (QStringList{"a.asm", "b.asm", "c.asm"}));
    EXPECT_EQ(Texts(root->child(2)), QStringList{"y.inc"});
    EXPECT_EQ(Texts(root->child(3)), QStringList{"X.LIB"});
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "workspace_bar_project"));

    // Delete on b.asm, then the tree's order is what the project saves.
    view.setFocus();
    // Child 1 of the source folder is b.asm, the middle one, so the order of the rest can be seen
    // to hold.
    view.setCurrentItem(root->child(0)->child(1));
    QTest::keyClick(&view, Qt::Key_Delete);
    // Writes the project, so that the check below reads the result from disk. The numbers close
    // up: c.asm moves from ITEM_3 to ITEM_2.
    App().Build()->SaveProjectDebugState();
    EXPECT_NE(ReadText(project).find("[LINK]\r\nITEM_1=a.asm\r\nITEM_2=c.asm\r\n"), std::string::npos)
        << ReadText(project);
}

TEST_F(WorkspaceFrameTest, ACollapsedFolderStaysCollapsedAfterARestart)
{
    Source("a.asm");
    Source("h.inc");
    const std::string project = Source("demo.prj", "[LINK]\r\nITEM_1=a.asm\r\n[HEAD]\r\nITEM_1=h.inc\r\n");
    Start();
    OpenProject(project);
    QTreeWidgetItem* root = Root(Workspace().Files());
    ASSERT_EQ(Texts(root).at(1), "Header Files");
    // The folder starts expanded, so finding it collapsed in the second run can only come from the
    // state that was kept.
    ASSERT_TRUE(root->child(1)->isExpanded());
    root->child(1)->setExpanded(false);

    Stop();
    Start();
    OpenProject(project);
    // The root is fetched again, because the old pointer belonged to the tree of the run that was
    // stopped.
    root = Root(Workspace().Files());
    ASSERT_EQ(Texts(root).at(1), "Header Files");
    EXPECT_FALSE(root->child(1)->isExpanded());
    // The folder beside it is still open, so the state is kept for each folder and not for the
    // tree as a whole.
    EXPECT_TRUE(root->child(0)->isExpanded());
}

TEST_F(WorkspaceFrameTest, AltF7WritesTheLuSettingsOfTheTarget)
{
    Start();
    // No project is opened; the target alone gives the names, t.asm leading to t.prj and t.kbd in
    // the same folder.
    CurrentProject().buildTarget = Source("t.asm");
    // Set up before the key is sent, because the dialog runs inside the handling of that key.
    WhenDialogShows<QDialog>([](QDialog& shown) {
        auto& dialog = dynamic_cast<CProjectSettingDlg&>(shown);
        // The click goes near the left edge, onto the box's mark. The widget may be wider than its
        // label, and a click on the empty part would not toggle it.
        QTest::mouseClick(&dialog.UseKeyboardBox(), Qt::LeftButton, {}, QPoint(8, dialog.UseKeyboardBox().height() / 2));
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    EXPECT_EQ(Action(ID_PROJECT_SETTINGS)->shortcut(), QKeySequence("Alt+F7"));
    // A shortcut works only in the active window, so the frame is activated and waited for before
    // the key is sent.
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    Workspace().Files().setFocus();
    QTest::keyClick(&Workspace().Files(), Qt::Key_F7, Qt::AltModifier);
    // The whole file is compared, so a key too many fails as well. UseKeyboard=1 comes from the
    // box just ticked.
    EXPECT_EQ(ReadText(sourceFolder / "t.prj"), "[General]\r\nUseEmulator=0\r\n[Simulator]\r\nUseKeyboard=1\r\n"
                                                "KbdFilePathName=" + (sourceFolder / "t.kbd").string() + "\r\n");
}

TEST_F(WorkspaceFrameTest, TheRomUsageBarFollowsTheActiveLuSource)
{
    Start();
    CopySamples();
    EXPECT_FALSE(Workspace().RomBar().isVisible());
    ASSERT_NE(App().OpenDocumentFile((sourceFolder / "lu" / "sample.lu").string()), nullptr);
    // The figure arrives some time after the document opens, so the test waits until the initial
    // text has been replaced.
    ASSERT_TRUE(RunUntil([this] { return Workspace().RomUsage().Text().text() != kRomUsageInitialText; }));
    EXPECT_EQ(Workspace().RomUsage().Text().text(), "In Use 3746B / Total 65536B");
    EXPECT_TRUE(Workspace().RomBar().isVisible());
    EXPECT_TRUE(App().LuMode());
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "rom_usage_bar_lu_source"));

    // Making an assembly source active must hide the bar and end the Lu mode.
    ASSERT_NE(App().OpenDocumentFile((sourceFolder / "demo" / "demo.asm").string()), nullptr);
    ASSERT_TRUE(RunUntil([this] { return !Workspace().RomBar().isVisible(); }));
    EXPECT_FALSE(App().LuMode());
}

// The bar reads the waves on the GUI thread: one that is a FIFO counts
// nothing, and the window stays with the user.
TEST_F(WorkspaceFrameTest, AFifoAmongTheLuSourcesWavesCountsNothing)
{
    Start();
    // Opening a FIFO for reading blocks until someone writes to it, and nobody does here; a bar
    // that simply opened it would stop the GUI thread.
    ASSERT_EQ(::mkfifo((sourceFolder / "PIPE.WAV").c_str(), 0600), 0);
    const std::string script = Source("pipe.lu", "[Device]\r\nTQ40K12S\r\n[Files]\r\nPIPE.WAV\r\n");
    ASSERT_NE(App().OpenDocumentFile(script), nullptr);
    ASSERT_TRUE(RunUntil([this] { return Workspace().RomUsage().Text().text() != kRomUsageInitialText; }));
    // The listed wave adds nothing to the sum. Getting this far also shows that the GUI thread was
    // not held up.
    EXPECT_EQ(Workspace().RomUsage().Text().text(), "In Use 0B / Total 65536B");
}

// While the worker builds, the labels' source list is its own: a label's
// double-click shows nothing, and Project Setting waits for the end.
TEST_F(WorkspaceFrameTest, DuringABuildALabelShowsNothingAndProjectSettingWaits)
{
    // The included file gives the second build a known point at which its worker can be held.
    Source("empty.inc", "\r\n");
    const std::string path = Source("labels.asm", "TQ40K12S\r\nPROGRAM\r\nStart:\r\n        PAGE3\r\n"
                                                  "Loop:\r\n        JMP     Loop\r\n        INCLUDE empty.inc\r\n");
    Start(ParseCommandLine({path}));
    // This first build runs without a hold and fills the label tree that is used during the
    // second.
    ASSERT_TRUE(DispatchCommand(Frame().CommandChain(), ID_ASSEMBLY));
    ASSERT_TRUE(App().Build()->flags.buildOk) << ::testing::PrintToString(messages->Texts());
    QTreeWidgetItem* codeLabels = Root(Workspace().Labels())->child(0);
    ASSERT_EQ(Texts(codeLabels), (QStringList{"Loop", "Start"}));
    auto& view = dynamic_cast<SourceView&>(Active()->View());
    const auto caretLine = [&view] { return view.Core().Caret().line; };
    ASSERT_EQ(caretLine(), 0);

    // Created only now, as it would otherwise hold the first build at the same file.
    WorkerHold hold(*App().ProgressRelay(), "empty.inc");
    // Both start with values the checks below reject, so the test fails if the held part never
    // ran.
    int lineDuring = -1;
    bool settingDuring = true;
    // Set up before the build is started, because the command returns only after the build; the
    // callback runs from the build's own event loop.
    hold.WhileHeld([&] {
        DoubleClick(Workspace().Labels(), codeLabels->child(0));
        // Lets anything the double-click has queued be handled while the worker is still held;
        // reading the caret at once could miss a late jump.
        QApplication::processEvents();
        lineDuring = caretLine();
        Frame().Registry().UpdateAll();
        settingDuring = Action(ID_PROJECT_SETTINGS)->isEnabled();
    });
    ASSERT_TRUE(DispatchCommand(Frame().CommandChain(), ID_ASSEMBLY));
    ASSERT_TRUE(hold.Reached());
    EXPECT_EQ(lineDuring, 0);
    EXPECT_FALSE(settingDuring);
    Frame().Registry().UpdateAll();
    EXPECT_TRUE(Action(ID_PROJECT_SETTINGS)->isEnabled());
    // Afterwards the same double-click shows the label's line.
    DoubleClick(Workspace().Labels(), Root(Workspace().Labels())->child(0)->child(0));
    // Caret lines count from 0, so 4 is the fifth line of the source, "Loop:".
    EXPECT_TRUE(RunUntil([&] { return caretLine() == 4; })) << caretLine();
}

// The worker walks its own copy of the LINK list; the FileView refuses to
// change the project until the build has ended.
TEST_F(WorkspaceFrameTest, ADeleteDuringAProjectBuildIsRefusedAndEveryModuleIsWritten)
{
    StartWithThreeModules(Module("EntryA"));
    CFileView& view = Workspace().Files();
    QTreeWidgetItem* sources = Root(view)->child(0);
    ASSERT_EQ(Texts(sources), (QStringList{"a.asm", "b.asm", "c.asm"}));

    // b.asm is the second of the three link items, so the delete of a.asm, which would move the
    // others up, comes while the list is in use.
    WorkerHold hold(*App().ProgressRelay(), "b.asm");
    QString status;
    QStringList treeDuring;
    hold.WhileHeld([&] {
        view.setFocus();
        view.setCurrentItem(sources->child(0));
        QTest::keyClick(&view, Qt::Key_Delete);
        // Read while the worker is held, because the pane says "Ready" again once the build has
        // ended.
        status = Frame().Panes().Text(StatusPanes::kMessage);
        treeDuring = Texts(Root(view)->child(0));
        EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "fileview_delete_during_build"));
    });
    // Refreshes the enabled state first, since triggering a disabled action would start no build.
    Frame().Registry().UpdateAll();
    Action(ID_BUILD)->trigger();
    ASSERT_TRUE(hold.Reached()) << PaneText();
    EXPECT_EQ(status, kProjectBusyText);
    EXPECT_EQ(treeDuring, (QStringList{"a.asm", "b.asm", "c.asm"}));
    // The refusal covers the project's list as well as the tree: all three items are still there,
    // and each has its library in OBJ.
    EXPECT_EQ(CurrentProject().link.size(), 3u);
    for (const char* module : {"a.LIB", "b.LIB", "c.LIB"})
        EXPECT_TRUE(fs::exists(sourceFolder / "OBJ" / module)) << module << PaneText();
    EXPECT_EQ(Frame().Panes().Text(StatusPanes::kMessage), "Ready");
}

// With OPTIMIZATION=YES in the IDE state file a project build goes on past
// a failing module, and the FileView offers to compile a single module.
TEST_F(WorkspaceFrameTest, OptimizationYesBuildsPastAFailingModuleAndOffersCompile)
{
    // The state file must be in place before the helper below starts the program.
    programFolder.Write("VARLO40K.IN2", "[INI]\r\nOPTIMIZATION=YES\r\n");
    // JUNK makes a.asm, the first module, fail; libraries for the two after it show that the build
    // went on.
    StartWithThreeModules("TQ40K12S\r\nPROGRAM\r\n        JUNK\r\n");
    Frame().Registry().UpdateAll();
    Action(ID_BUILD)->trigger();
    // One failing module makes the whole build count as failed, though b.asm and c.asm are
    // written.
    EXPECT_FALSE(App().Build()->flags.buildOk);
    EXPECT_FALSE(fs::exists(sourceFolder / "OBJ" / "a.LIB"));
    for (const char* module : {"b.LIB", "c.LIB"})
        EXPECT_TRUE(fs::exists(sourceFolder / "OBJ" / module)) << module << PaneText();

    CFileView& view = Workspace().Files();
    QTreeWidgetItem* b = Root(view)->child(0)->child(1);
    ASSERT_EQ(b->text(0), "b.asm");
    // The caller owns the menu that comes back, so it is held by a unique_ptr. It is built for the
    // item passed in, whose name appears in the entry checked below.
    std::unique_ptr<QMenu> menu(view.CreateContextMenu(b));
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    EXPECT_TRUE(texts.contains("Compile b.asm")) << texts.join('|').toStdString();
}

} // namespace
} // namespace shell::testing
