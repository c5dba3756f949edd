// The workspace tabs, the ROM usage bar and Project Setting in the running
// frame: builds, project opens, notifications and keys as a user makes them.
#include "build_paths.h"
#include "ide_fixture.h"

#include "ide/bars/docking_bars.h"
#include "ide/bars/frame_workspace.h"

#include "file_view.h"
#include "info_view.h"
#include "project_setting_dialog.h"
#include "rom_usage_bar.h"

#include "bars/tab_view_bar.h"
#include "build_commands/build_commands.h"
#include "commands/command_ids.h"
#include "commands/menu_command_ids.h"
#include "dialogs/file_prompts.h"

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

QStringList Texts(QTreeWidgetItem* item)
{
    QStringList texts;
    for (int i = 0; item && i < item->childCount(); ++i)
        texts << item->child(i)->text(0);
    return texts;
}

class WorkspaceFrameTest : public IdeTest {
protected:
    FrameWorkspace& Workspace() { return Frame().Workspace(); }
    QTreeWidgetItem* Root(CFileView& view) { return view.topLevelItem(0); }

    void DoubleClick(CFileView& view, QTreeWidgetItem* item)
    {
        // The bar shows the view's tab, as a click on the tab does.
        Frame().Docking()->ShowDebugBar(kWorkspaceBar, true);
        Frame().Docking()->TabBar(kWorkspaceBar)->SelectTab(&view == &Workspace().Files() ? 0 : 1);
        view.scrollToItem(item);
        const QPoint point = view.visualItemRect(item).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, point, view.viewport()->mapToGlobal(point), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view.viewport(), &event);
        }
    }

    // Open Project from its File menu entry, the file prompt answered with `project`.
    void OpenProject(const std::string& project)
    {
        FileDialogRunner previous = SetFileDialogRunner([project](const FileDialogRequest&) {
            return std::optional<std::string>(project);
        });
        Frame().Registry().UpdateAll();
        ASSERT_NE(Action(ID_OPEN_PROJECT), nullptr);
        Action(ID_OPEN_PROJECT)->trigger();
        SetFileDialogRunner(previous);
    }

    // The demo and the Lu sample beside it, as the samples folder lays them out.
    void CopySamples()
    {
        const fs::path samples = fs::path(AMBREL_SOURCE_DIR) / "samples";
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
    for (const char* line : {"..\\lu\\HELLO.WAV\n", "        PLAY    ..\\lu\\HELLO.WAV\n"})
        text.erase(text.find(line), std::string(line).size());
    sourceFolder.Write("demo/demo.asm", text);
    ASSERT_NE(App().OpenDocumentFile(demo), nullptr);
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
    EXPECT_EQ(Texts(labels->child(0)),
              (QStringList{"Count", "Delay", "DelayDone", "DelayLoop", "Greet", "Start"}));

    // A code label shows its line in the source window (notification 8).
    App().CloseAllDocumentWindows();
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
    view.setCurrentItem(root->child(0)->child(1));
    QTest::keyClick(&view, Qt::Key_Delete);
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
    ASSERT_TRUE(root->child(1)->isExpanded());
    root->child(1)->setExpanded(false);

    Stop();
    Start();
    OpenProject(project);
    root = Root(Workspace().Files());
    ASSERT_EQ(Texts(root).at(1), "Header Files");
    EXPECT_FALSE(root->child(1)->isExpanded());
    EXPECT_TRUE(root->child(0)->isExpanded());
}

TEST_F(WorkspaceFrameTest, AltF7WritesTheLuSettingsOfTheTarget)
{
    Start();
    CurrentProject().buildTarget = Source("t.asm");
    WhenDialogShows<QDialog>([](QDialog& shown) {
        auto& dialog = dynamic_cast<CProjectSettingDlg&>(shown);
        QTest::mouseClick(&dialog.UseKeyboardBox(), Qt::LeftButton, {}, QPoint(8, dialog.UseKeyboardBox().height() / 2));
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    EXPECT_EQ(Action(ID_PROJECT_SETTINGS)->shortcut(), QKeySequence("Alt+F7"));
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    Workspace().Files().setFocus();
    QTest::keyClick(&Workspace().Files(), Qt::Key_F7, Qt::AltModifier);
    EXPECT_EQ(ReadText(sourceFolder / "t.prj"), "[General]\r\nUseEmulator=0\r\n[Simulator]\r\nUseKeyboard=1\r\n"
                                                "KbdFilePathName=" + (sourceFolder / "t.kbd").string() + "\r\n");
}

TEST_F(WorkspaceFrameTest, TheRomUsageBarFollowsTheActiveLuSource)
{
    Start();
    CopySamples();
    EXPECT_FALSE(Workspace().RomBar().isVisible());
    ASSERT_NE(App().OpenDocumentFile((sourceFolder / "lu" / "sample.lu").string()), nullptr);
    ASSERT_TRUE(RunUntil([this] { return Workspace().RomUsage().Text().text() != kRomUsageInitialText; }));
    EXPECT_EQ(Workspace().RomUsage().Text().text(), "In Use 3666B / Total 65536B");
    EXPECT_TRUE(Workspace().RomBar().isVisible());
    EXPECT_TRUE(App().LuMode());
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "rom_usage_bar_lu_source"));

    ASSERT_NE(App().OpenDocumentFile((sourceFolder / "demo" / "demo.asm").string()), nullptr);
    ASSERT_TRUE(RunUntil([this] { return !Workspace().RomBar().isVisible(); }));
    EXPECT_FALSE(App().LuMode());
}

// The bar reads the waves on the GUI thread: one that is a FIFO counts
// nothing, and the window stays with the user.
TEST_F(WorkspaceFrameTest, AFifoAmongTheLuSourcesWavesCountsNothing)
{
    Start();
    ASSERT_EQ(::mkfifo((sourceFolder / "PIPE.WAV").c_str(), 0600), 0);
    const std::string script = Source("pipe.lu", "[Device]\r\nTQ40K12S\r\n[Files]\r\nPIPE.WAV\r\n");
    ASSERT_NE(App().OpenDocumentFile(script), nullptr);
    ASSERT_TRUE(RunUntil([this] { return Workspace().RomUsage().Text().text() != kRomUsageInitialText; }));
    EXPECT_EQ(Workspace().RomUsage().Text().text(), "In Use 0B / Total 65536B");
}

} // namespace
} // namespace shell::testing
