#include "ide_core/exit_questions.h"

#include "paths/app_message.h"
#include "platform/recording_presenter.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

// A debugger that stays busy for a number of stop attempts.
class BusyDebugger : public ExitHost {
public:
    explicit BusyDebugger(int stopsNeeded) : stopsNeeded_(stopsNeeded) {}

    bool DebuggerBusy() override { return breaks < stopsNeeded_; }
    void BreakRun() override { ++breaks; }
    void WaitWhileBusy(std::chrono::milliseconds) override { ++waits; }
    bool SaveAllDocuments() override
    {
        ++saves;
        return documentsClose;
    }

    int breaks = 0;
    int waits = 0;
    int saves = 0;
    bool documentsClose = true;

private:
    int stopsNeeded_;
};

TEST(ExitQuestionsTest, AnIdleDebuggerGoesStraightToTheSaveQuestions)
{
    platform::ScopedRecordingPresenter messages;
    BusyDebugger debugger(0);
    EXPECT_TRUE(SaveAllModified(debugger));
    debugger.documentsClose = false;
    EXPECT_FALSE(SaveAllModified(debugger));
    EXPECT_TRUE(messages->Messages().empty());
    EXPECT_EQ(debugger.breaks, 0);
}

TEST(ExitQuestionsTest, CancelWhileBusyKeepsTheApplication)
{
    platform::ScopedRecordingPresenter messages;
    messages->QueueAnswer(platform::kAnswerCancel);
    BusyDebugger debugger(1);
    EXPECT_FALSE(SaveAllModified(debugger));
    EXPECT_EQ(debugger.breaks, 0);
    EXPECT_EQ(debugger.saves, 0);
    EXPECT_EQ(messages->Messages(),
              (std::vector<platform::RecordingPresenter::Message>{
                  {"The Command will exit IDE.", ApplicationTitle(), platform::kMsgOkCancel | platform::kMsgIconQuestion}}));
}

TEST(ExitQuestionsTest, OkStopsTheRunAndRetriesWhileItStaysBusy)
{
    platform::ScopedRecordingPresenter messages;
    messages->QueueAnswer(platform::kAnswerOk);
    messages->QueueAnswer(platform::kAnswerRetry);
    BusyDebugger debugger(2);
    EXPECT_TRUE(SaveAllModified(debugger));
    EXPECT_EQ(debugger.breaks, 2);
    EXPECT_EQ(debugger.waits, 2);
    EXPECT_EQ(debugger.saves, 1);
    EXPECT_EQ(messages->Texts(),
              (std::vector<std::string>{"The Command will exit IDE.", "Simulate not stop, do you want to retry."}));
    EXPECT_EQ(messages->Messages()[1].style, platform::kMsgRetryCancel | platform::kMsgIconQuestion);

    messages->Clear();
    messages->QueueAnswer(platform::kAnswerOk);
    messages->QueueAnswer(platform::kAnswerCancel);
    BusyDebugger stuck(100);
    EXPECT_FALSE(SaveAllModified(stuck));
    EXPECT_EQ(stuck.breaks, 1);
    EXPECT_EQ(stuck.saves, 0);
}

// Nobody may be there to answer a termination signal: the run is stopped
// without a question, and only modified documents ask theirs.
TEST(ExitQuestionsTest, ATerminationSignalAsksNothingAboutTheDebugger)
{
    platform::ScopedRecordingPresenter messages;
    BusyDebugger debugger(100);
    EXPECT_TRUE(SaveAllModified(debugger, ExitRequest::kTerminationSignal));
    EXPECT_EQ(debugger.breaks, 1);
    EXPECT_EQ(debugger.saves, 1);
    debugger.documentsClose = false;
    EXPECT_FALSE(SaveAllModified(debugger, ExitRequest::kTerminationSignal));
    EXPECT_TRUE(messages->Messages().empty());
}

} // namespace
} // namespace shell
