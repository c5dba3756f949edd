/*
 * Checks how a message reaches its presenter and where its answer comes from. ShowMessage passes
 * text, title and style to the presenter installed at the time; with none installed it prints to
 * standard error and takes the default answer. The presenter is shared by the whole program, so
 * each test that installs one has to put the previous one back. The last tests use two promises to
 * hold a worker inside Show while the main thread acts.
 */
#include "platform/message_box.h"
#include "platform/recording_presenter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

using namespace platform;

TEST(MessageBoxTest, DefaultAnswerFollowsButtonsAndDefaultBit)
{
    // A style combines a button set, an icon and the position of the default button. The icon does
    // not affect the answer: kMsgYesNo gives Yes, and kMsgDefButton2 moves it to No.
    const std::pair<unsigned, MessageAnswer> cases[] = {
        {kMsgOk, kAnswerOk},
        {kMsgOkCancel | kMsgDefButton2, kAnswerCancel},
        {kMsgYesNo | kMsgIconQuestion, kAnswerYes},
        {kMsgYesNo | kMsgDefButton2, kAnswerNo},
        {kMsgYesNoCancel | kMsgDefButton3, kAnswerCancel},
        {kMsgAbortRetryIgnore | kMsgDefButton2, kAnswerRetry},
        {kMsgRetryCancel, kAnswerRetry},
        {kMsgYesNo | kMsgDefButton3, kAnswerYes}, // no third button: the first
        {0xE, kAnswerOk},                         // unknown buttons: OK
    };
    for (const auto& [style, answer] : cases)
        EXPECT_EQ(DefaultAnswer(style), answer) << std::hex << style;
}

TEST(MessageBoxTest, WithoutPresenterTextGoesToStandardError)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(ShowMessage("Save changes?", "Title [0.01]", kMsgYesNoCancel | kMsgDefButton2), kAnswerNo);
    EXPECT_EQ(ShowMessage("plain", "", kMsgOk), kAnswerOk);
    // A title is followed by a colon and a blank; an empty title leaves out both.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Title [0.01]: Save changes?\nplain\n");
}

TEST(MessageBoxTest, RecorderCapturesAndAnswersQueuedThenPresetThenDefault)
{
    ScopedRecordingPresenter recorder;
    // A queued answer serves one message. The second message finds the queue empty and gets the
    // default, Yes.
    recorder->QueueAnswer(kAnswerNo);
    EXPECT_EQ(ShowMessage("one", "C", kMsgYesNo), kAnswerNo);
    EXPECT_EQ(ShowMessage("two", "C", kMsgYesNo), kAnswerYes);
    // The default for OK and Cancel would be OK, so Cancel proves that the preset answer was used.
    recorder->SetAnswer(kAnswerCancel);
    EXPECT_EQ(ShowMessage("three", "C", kMsgOkCancel | kMsgIconWarning), kAnswerCancel);
    EXPECT_EQ(recorder->Messages(),
              (std::vector<RecordingPresenter::Message>{{"one", "C", kMsgYesNo},
                                                        {"two", "C", kMsgYesNo},
                                                        {"three", "C", kMsgOkCancel | kMsgIconWarning}}));
    EXPECT_EQ(recorder->Texts(), (std::vector<std::string>{"one", "two", "three"}));
}

TEST(MessageBoxTest, ScopedRecorderPutsThePreviousPresenterBack)
{
    ScopedRecordingPresenter outer;
    {
        ScopedRecordingPresenter inner;
        ShowMessage("inner", "", kMsgOk);
        EXPECT_EQ(inner->Texts(), std::vector<std::string>{"inner"});
    }
    // The inner recorder is gone by now, so this message must reach the outer one, which has not
    // seen "inner".
    ShowMessage("outer", "", kMsgOk);
    EXPECT_EQ(outer->Texts(), std::vector<std::string>{"outer"});
}

// A presenter that, like the GUI's, hands a worker's message to another
// thread and waits there until it is answered.
class HandingOverPresenter : public MessagePresenter {
public:
    MessageAnswer Show(std::string_view text, std::string_view, unsigned style) override
    {
        // Only the worker's text blocks, so a second message can pass through the same presenter
        // meanwhile. A promise can be set once, so each presenter takes one such message.
        if (text == "from the worker") {
            showing.set_value();
            answered.get_future().wait();
        }
        return DefaultAnswer(style);
    }
    std::promise<void> showing;
    std::promise<void> answered;
};

TEST(MessageBoxTest, AMessageShownMeanwhileDoesNotWaitForAWorkersMessage)
{
    auto presenter = std::make_shared<HandingOverPresenter>();
    std::shared_ptr<MessagePresenter> previous = SetMessagePresenter(presenter);
    std::thread worker([] { ShowMessage("from the worker", "", kMsgOk); });
    // Without this wait the second message might be shown before the worker is inside Show, and
    // the test would prove nothing.
    presenter->showing.get_future().wait();

    auto own = std::async(std::launch::async, [] { return ShowMessage("the GUI's own", "", kMsgYesNo); });
    const bool shown = own.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    // The worker is released before the result is checked; otherwise the join would wait for ever
    // if the second message was held up.
    presenter->answered.set_value();
    worker.join();
    EXPECT_TRUE(shown) << "the second message waited for the first";
    EXPECT_EQ(own.get(), kAnswerYes);
    SetMessagePresenter(previous);
}

TEST(MessageBoxTest, APresenterReplacedWhileShowingLivesUntilItsMessageIsAnswered)
{
    auto presenter = std::make_shared<HandingOverPresenter>();
    // Watches the presenter without keeping it alive.
    std::weak_ptr<HandingOverPresenter> watched = presenter;
    std::shared_ptr<MessagePresenter> previous = SetMessagePresenter(presenter);
    std::thread worker([] { ShowMessage("from the worker", "", kMsgOk); });
    presenter->showing.get_future().wait();
    SetMessagePresenter(previous);
    std::promise<void>& answered = presenter->answered;
    // The test now owns no share, so only the running ShowMessage call can keep the presenter, and
    // the promise referred to above, alive.
    presenter.reset();
    EXPECT_FALSE(watched.expired());
    answered.set_value();
    worker.join();
    // Once the worker has ended, its share must be gone too.
    EXPECT_TRUE(watched.expired());
}

} // namespace
