#include "ide_fixture.h"

#include "commands/command_ids.h"
#include "settings/recent_file_list.h"
#include "settings/settings_files.h"
#include "transfer/transfer_hooks.h"

namespace shell::testing {
namespace {

class ExitTest : public IdeTest {
protected:
    ScriptedDebugger& StartWithDebugger(CommandLine line = {})
    {
        auto debugger = std::make_unique<ScriptedDebugger>();
        ScriptedDebugger& handle = *debugger;
        Start(std::move(line), std::move(debugger));
        return handle;
    }
};

TEST_F(ExitTest, CancelWhileTheDebuggerIsBusyKeepsTheWindow)
{
    ScriptedDebugger& debugger = StartWithDebugger();
    debugger.busy = true;
    messages->QueueAnswer(platform::kAnswerCancel);
    Action(ID_APP_EXIT)->trigger();
    EXPECT_EQ(framesClosed, 0);
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_EQ(messages->Texts(), (std::vector<std::string>{"The Command will exit IDE."}));
    EXPECT_EQ(debugger.breaks, 0);
    debugger.busy = false;
}

TEST_F(ExitTest, OkWhileStillBusyAsksToRetry)
{
    ScriptedDebugger& debugger = StartWithDebugger();
    debugger.busy = true;
    debugger.stopsAfter = 2;
    messages->QueueAnswer(platform::kAnswerOk);
    messages->QueueAnswer(platform::kAnswerRetry);
    Action(ID_APP_EXIT)->trigger();
    EXPECT_EQ(messages->Texts(),
              (std::vector<std::string>{"The Command will exit IDE.", "Simulate not stop, do you want to retry."}));
    EXPECT_EQ(framesClosed, 1);
    EXPECT_TRUE(Frame().ClosingBegun());
}

TEST_F(ExitTest, ThreadsThatNeverStopDoNotHoldTheExit)
{
    ScriptedDebugger& debugger = StartWithDebugger();
    debugger.threadsStop = false;
    Frame().close();
    EXPECT_EQ(framesClosed, 1);
}

TEST_F(ExitTest, TheExitWritesTheRecentFilesAndTheLastProject)
{
    const std::string source = Source("recent.asm");
    Start();
    App().OpenDocumentFile(source);
    Stop();
    const std::string state = programFolder.Read("VARLO40K.IN2");
    EXPECT_NE(state.find("File1=" + source), std::string::npos) << state;
    EXPECT_NE(state.find("Project="), std::string::npos) << state;
    EXPECT_EQ(RecentFileList(), nullptr);
}

TEST_F(ExitTest, ClosingTheFrameShutsTheTransferServiceDownAndWithoutOneWritesNoServiceState)
{
    programFolder.Write("VARLO40K.IN2", "[WEB]\r\nPORT=0\r\n");
    Start();
    Stop();
    for (const fs::directory_entry& file : fs::directory_iterator(programFolder.Path())) {
        if (file.is_regular_file()) {
            EXPECT_EQ(ReadText(file.path()).find("SERVICE"), std::string::npos) << file.path();
        }
    }

    // A running service is shut down by the frame's exit order.
    ASSERT_TRUE(transfer::RunTransferService(programFolder / "VARLO40K.IN2", programFolder.Path()));
    Start();
    Stop();
    EXPECT_EQ(platform::IniFile(programFolder / "VARLO40K.IN2").ReadString("WEB", "SERVICE"), "YES");
}

} // namespace
} // namespace shell::testing
