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
    void WaitWhileBusy(std::chrono::milliseconds) override
    {
        ++waits;
        if (signalWhileWaiting)
            request = ExitRequest::kTerminationSignal;
    }
    bool SaveAllDocuments() override
    {
        ++saves;
        return documentsClose;
    }
    ExitRequest CloseRequest() const override { return request; }

    int breaks = 0;
    int waits = 0;
    int saves = 0;
    bool documentsClose = true;
    ExitRequest request = ExitRequest::kUser;
    bool signalWhileWaiting = false;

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
    debugger.request = ExitRequest::kTerminationSignal;
    EXPECT_TRUE(SaveAllModified(debugger));
    EXPECT_EQ(debugger.breaks, 1);
    EXPECT_EQ(debugger.saves, 1);
    debugger.documentsClose = false;
    EXPECT_FALSE(SaveAllModified(debugger));
    EXPECT_TRUE(messages->Messages().empty());
}

// The box of `signalAt` is up when a termination signal comes: the signal
// takes the close over and closes the box, which answers as a closed one.
class SignalWhileShown : public platform::RecordingPresenter {
public:
    SignalWhileShown(BusyDebugger& host, std::string signalAt) : host_(host), signalAt_(std::move(signalAt)) {}

    platform::MessageAnswer Show(std::string_view text, std::string_view caption, unsigned style) override
    {
        const platform::MessageAnswer answer = RecordingPresenter::Show(text, caption, style);
        if (text != signalAt_)
            return answer;
        host_.request = ExitRequest::kTerminationSignal;
        return platform::kAnswerCancel;
    }

private:
    BusyDebugger& host_;
    std::string signalAt_;
};

// A signal while the user's close asks about the debugger ends the asking:
// the run is stopped without a further question, and the close goes on to
// the save questions.
TEST(ExitQuestionsTest, ATerminationSignalDuringTheUsersQuestionsTakesTheCloseOver)
{
    const struct {
        const char* when;
        std::string signalAt; // empty: while the close waits for the stop
        std::vector<std::string> asked;
        int breaks;
    } cases[] = {
        {"the exit question", kExitWhileBusyQuestion, {kExitWhileBusyQuestion}, 1},
        {"the retry question", kStillBusyQuestion, {kExitWhileBusyQuestion, kStillBusyQuestion}, 2},
        {"the wait after Ok", "", {kExitWhileBusyQuestion}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        BusyDebugger debugger(100);
        debugger.signalWhileWaiting = c.signalAt.empty();
        auto presenter = std::make_shared<SignalWhileShown>(debugger, c.signalAt);
        presenter->QueueAnswer(platform::kAnswerOk);
        const std::shared_ptr<platform::MessagePresenter> previous = platform::SetMessagePresenter(presenter);
        const bool mayClose = SaveAllModified(debugger);
        platform::SetMessagePresenter(previous);
        EXPECT_TRUE(mayClose);
        EXPECT_EQ(presenter->Texts(), c.asked);
        EXPECT_EQ(debugger.breaks, c.breaks);
        EXPECT_EQ(debugger.saves, 1);
    }
}

} // namespace
} // namespace shell
