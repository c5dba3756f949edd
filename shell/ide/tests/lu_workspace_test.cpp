// The Workspace bar after a Lu script's build: its include files, waves and
// labels are the script's; a project made or opened next shows its own.
#include "lu_view_fixture.h"
#include "tree_outline.h"

#include "ide/bars/frame_workspace.h"

#include "file_view.h"
#include "info_view.h"

namespace shell::testing {
namespace {

class LuWorkspaceTest : public LuViewTest {
protected:
    FrameWorkspace& Workspace() { return Frame().Workspace(); }
};

TEST_F(LuWorkspaceTest, AProjectMadeOrOpenedAfterAScriptsBuildShowsOnlyItsOwnFiles)
{
    struct Case {
        int command;
        std::string answer; // what the command's file prompt is answered with
        std::string name;   // the project's name in the roots
    };
    const std::string main = Source("main.asm", "TQ40K12S\r\nPROGRAM\r\nStart:\r\n        JMP     Start\r\n");
    const std::vector<Case> cases = {
        {ID_NEW_PROJECT, main, "main"},
        {ID_OPEN_PROJECT, Source("other.prj", "[LINK]\r\nITEM_1=main.asm\r\n"), "other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LumoView& view = StartWith(SampleCopy("sample.lu"), true);
        PressF7(view);
        ASSERT_TRUE(App().Build()->flags.buildOk) << BuildPane().toStdString();
        QTest::mouseClick(&App().BuildProgress()->FirstButton(), Qt::LeftButton);
        // The script's build fills the tabs with its own files and labels.
        const std::vector<std::string> scriptFiles = Outline(Workspace().Files());
        ASSERT_TRUE(std::any_of(scriptFiles.begin(), scriptFiles.end(), [](const std::string& folder) {
            return folder.starts_with("Resource Files:") && folder.ends_with(" HELLO.WAV BEEP.WAV");
        })) << ::testing::PrintToString(scriptFiles);
        ASSERT_EQ(Outline(Workspace().Labels()).at(0), "sample infomatiom");

        FileDialogRunner previous = SetFileDialogRunner([&c](const FileDialogRequest&) {
            return std::optional<std::string>(c.answer);
        });
        Frame().Registry().UpdateAll();
        Action(c.command)->trigger();
        SetFileDialogRunner(previous);
        ASSERT_TRUE(CurrentProject().projectOpen) << ::testing::PrintToString(messages->Texts());

        EXPECT_EQ(Outline(Workspace().Files()), (std::vector<std::string>{c.name + " files", "Source Files: main.asm",
                                                                          "Header Files:", "Include files:"}));
        EXPECT_EQ(Outline(Workspace().Labels()),
                  (std::vector<std::string>{c.name + " information", "Code Label:", "Data Label:"}));
        EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
        const QString shot = QString::fromStdString("workspace-" + c.name + "-project-after-script");
        EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), shot));
        Stop();
    }
}

} // namespace
} // namespace shell::testing
