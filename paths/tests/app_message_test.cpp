/*
 * Checks the text, caption and style that reach the presenter, using a recording one in place of
 * real boxes.
 */
#include "paths/app_message.h"
#include "platform/recording_presenter.h"

#include <gtest/gtest.h>

namespace {

using namespace shell;
using Message = platform::RecordingPresenter::Message;

TEST(AppMessageTest, SupportMessageTextCaptionAndIcon)
{
    platform::ScopedRecordingPresenter messages;
    ShowSupportMessage("X");
    EXPECT_EQ(messages->Messages(),
              (std::vector<Message>{{"X, please contact Varlo for HELP !!!",
                                     "Varlo Developer Studio [0.01]",
                                     platform::kMsgOk | platform::kMsgIconQuestion}}));
}

TEST(AppMessageTest, AppMessageBoxCarriesTheTitleAndAnswers)
{
    platform::ScopedRecordingPresenter messages;
    // The answer is queued before the call, as AppMessageBox returns what the presenter gives it.
    messages->QueueAnswer(platform::kAnswerNo);
    SetApplicationVersion("TEST 2");
    EXPECT_EQ(AppMessageBox("Save?", platform::kMsgYesNo), platform::kAnswerNo);
    // The version is shared by the whole process, so it is put back for tests that expect "0.01"
    // in the caption.
    SetApplicationVersion("0.01");
    EXPECT_EQ(messages->Messages(),
              (std::vector<Message>{{"Save?", "Varlo Developer Studio [TEST 2]", platform::kMsgYesNo}}));
}

} // namespace
