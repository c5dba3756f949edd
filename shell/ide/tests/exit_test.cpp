#include "ide_fixture.h"

#include "ide/app/run_ide.h"
#include "ide/output/output_pane_view.h"
#include "ide/output/output_panes.h"
#include "ide/source_windows/source_view.h"

#include "commands/command_ids.h"
#include "paths/app_message.h"
#include "settings/recent_file_list.h"
#include "settings/settings_files.h"
#include "transfer/transfer_hooks.h"

#include <QMessageBox>
#include <QTest>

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

// Nobody may be there to answer a termination signal: a busy debugger is
// stopped without a question.
TEST_F(ExitTest, ATerminationSignalStopsABusyDebuggerWithoutAsking)
{
    ScriptedDebugger& debugger = StartWithDebugger();
    debugger.busy = true;
    debugger.stopsAfter = 1;
    App().OnTerminationSignal();
    EXPECT_TRUE(RunUntil([&] { return framesClosed == 1; }));
    EXPECT_TRUE(messages->Messages().empty());
    EXPECT_GE(debugger.breaks, 1);
}

// A modified document still asks; a second signal does not ask again, and
// after a cancelled question the next signal does.
TEST_F(ExitTest, ATerminationSignalAsksOnlyTheSaveQuestionsAndThoseOnce)
{
    Start(ParseCommandLine({Source("kept.asm", "old\r\n")}));
    ASSERT_NE(Active(), nullptr);
    QTest::keyClicks(&dynamic_cast<SourceView&>(Active()->View()), "new ");
    ASSERT_TRUE(Active()->Document().IsModified());
    messages->QueueAnswer(platform::kAnswerCancel);
    App().OnTerminationSignal();
    App().OnTerminationSignal();
    ASSERT_TRUE(RunUntil([&] { return !messages->Messages().empty(); }));
    QCoreApplication::processEvents(); // a second close, had the signal asked one, runs here
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Save changes to kept.asm?"});
    EXPECT_EQ(framesClosed, 0);

    messages->QueueAnswer(platform::kAnswerNo);
    App().OnTerminationSignal();
    EXPECT_TRUE(RunUntil([&] { return framesClosed == 1; }));
    EXPECT_EQ(messages->Texts().size(), 2u);
    EXPECT_EQ(ReadText(sourceFolder / "kept.asm"), "old\r\n");
}

constexpr const char* kHistoriesNotWritten = "The search histories could not be written to the IDE state file.";

// An IDE state file that cannot be written (a folder in its place) after a
// Find: the close that a termination signal began asks nothing, says it on
// standard error and in the Build pane, and ends.
TEST_F(ExitTest, AnIdeStateFileThatCannotBeWrittenHoldsNoCloseThatASignalBegan)
{
    fs::create_directory(programFolder / "VARLO40K.IN2");
    Start();
    App().SearchHistories().find.Add("found");
    ::testing::internal::CaptureStderr();
    App().OnTerminationSignal();
    const bool closed = RunUntil([&] { return framesClosed == 1; });
    const std::string standardError = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(closed);
    EXPECT_TRUE(messages->Messages().empty());
    EXPECT_NE(standardError.find(ApplicationTitle() + ": " + kHistoriesNotWritten), std::string::npos)
        << standardError;
    const OutputPaneView& pane = *App().Output()->BuildPane();
    ASSERT_GT(pane.LineCount(), 0);
    EXPECT_NE(pane.LineText(pane.LineCount() - 1).find(kHistoriesNotWritten), std::string::npos);
}

// The user's own exit says it in a box; a termination signal while the box
// is up ends the box and the program.
TEST_F(ExitTest, TheUsersExitSaysItInABoxThatATerminationSignalEnds)
{
    fs::create_directory(programFolder / "VARLO40K.IN2");
    Start();
    App().SearchHistories().find.Add("found");
    Action(ID_APP_EXIT)->trigger();
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{kHistoriesNotWritten});
    EXPECT_EQ(framesClosed, 1);
    Stop();

    const ScopedPresenter programBoxes(MakeIdeMessagePresenter());
    framesClosed = 0;
    Start();
    App().SearchHistories().find.Add("found");
    QString shown;
    WhenDialogShows<QMessageBox>([&](QMessageBox& box) {
        shown = box.text();
        App().OnTerminationSignal();
    });
    Action(ID_APP_EXIT)->trigger();
    EXPECT_EQ(shown.toStdString(), kHistoriesNotWritten);
    EXPECT_EQ(framesClosed, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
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
