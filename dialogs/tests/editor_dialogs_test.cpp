/*
 * Drives the editor's questions with runners and a message presenter that record what they are
 * asked and answer without a user. The tests compare the recorded mode, title and path with what
 * the editor passed in, and one also builds the masked dialog itself and saves a picture of it.
 */
#include "testsupport/test_folders.h"
#include "dialogs/edit_value.h"
#include "dialogs/edit_value_dialog.h"
#include "dialogs/editor_dialogs.h"
#include "dialogs/file_prompts.h"
#include "paths/app_message.h"
#include "platform/recording_presenter.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>

#include <filesystem>

namespace {

using namespace shell;

TEST(EditorDialogsTest, PasswordsAreAskedInTheMaskedField)
{
    std::vector<EditValueRequest> requests;
    auto previous = SetEditValueRunner([&](const EditValueRequest& request) -> std::optional<std::string> {
        requests.push_back(request);
        // The first request is answered and the second cancelled, so one runner covers both
        // outcomes of AskPassword.
        if (requests.size() == 1)
            return "secret";
        return std::nullopt;
    });
    EditorDialogs dialogs;
    EXPECT_EQ(dialogs.AskPassword("Input new passwords"), "secret");
    EXPECT_EQ(dialogs.AskPassword("Input again"), std::nullopt);
    // The runner writes into the local list of requests, so it is taken out before that list goes
    // away.
    SetEditValueRunner(std::move(previous));
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].title, "Input new passwords");
    EXPECT_EQ(requests[0].mode, kEditValueMasked);
    EXPECT_EQ(requests[0].value, "");

    EditValueDialog dialog(nullptr, {"Input your passwords", "", kEditValueMasked});
    EXPECT_EQ(dialog.LineField()->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(dialog.LinesField()->isHidden());
    // The password echo changes only what is drawn; Value still returns the text as typed.
    dialog.LineField()->setText("typed");
    EXPECT_EQ(dialog.Value(), "typed");
    dialog.show();
    const std::filesystem::path shots = std::filesystem::path(testsupport::kProgramDir).parent_path() / "screenshots";
    // Saving a picture does not create its folder, so the folder has to exist first; an existing
    // one is no error here.
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(dialog.grab().save(QString::fromStdString((shots / "password_prompt.png").string())));
}

TEST(EditorDialogsTest, MessagesAndSaveAs)
{
    platform::ScopedRecordingPresenter presenter;
    // The answer is queued before the call that takes it. Getting Cancel back from Message shows
    // that the presenter's answer passes through unchanged.
    presenter->QueueAnswer(platform::kAnswerCancel);
    EditorDialogs dialogs;
    EXPECT_EQ(dialogs.Message("read-only", platform::kMsgOkCancel | platform::kMsgIconWarning),
              platform::kAnswerCancel);
    ASSERT_EQ(presenter->Messages().size(), 1u);
    EXPECT_EQ(presenter->Messages()[0].caption, ApplicationTitle());

    std::vector<FileDialogRequest> requests;
    auto previous = SetFileDialogRunner([&](const FileDialogRequest& request) -> std::optional<std::string> {
        requests.push_back(request);
        return "/tmp/chosen.asm";
    });
    EXPECT_EQ(dialogs.AskSaveFileName("/src/t.asm"), "/tmp/chosen.asm");
    SetFileDialogRunner(std::move(previous));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, "Save As");
    // The whole path goes into the file name rather than into the starting folder, and the false
    // open flag marks the request as a save.
    EXPECT_EQ(requests[0].fileName, "/src/t.asm");
    EXPECT_FALSE(requests[0].open);
}

} // namespace
