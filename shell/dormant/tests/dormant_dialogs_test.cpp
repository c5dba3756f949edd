// The dormant dialogs driven as a user would: fields filled, buttons
// clicked, boxes answered; each window a person would look at is saved.
#include "testsupport/test_folders.h"
#include "dormant/download_target_dialog.h"
#include "dormant/message_mail_dialog.h"
#include "dormant/new_project_dialog.h"
#include "dormant/two_path_dialog.h"
#include "dormant/welcome_dialog.h"

#include "dialogs/file_prompts.h"
#include "platform/recording_presenter.h"
#include "platform/temporary_folder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace dormant {
namespace {

// Runs `act` on the next modal dialog once it is shown.
void WhenShown(std::function<void(QDialog&)> act)
{
    // A zero timer fires from an event loop, and here that is the one the modal dialog runs, so
    // WhenShown has to be called before the blocking Run function. If no modal dialog is active
    // yet, another timer is queued, and this repeats until one appears.
    QTimer::singleShot(0, [act] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            act(*dialog);
        else
            WhenShown(act);
    });
}

void Screenshot(QWidget& window, const char* name)
{
    // The folder is made first because saving a pixmap does not create missing directories.
    std::filesystem::create_directories(testsupport::kScreenshotDir);
    window.grab().save(QString(testsupport::kScreenshotDir) + "/" + name + ".png");
}

template <typename T> T* Child(QDialog& dialog, const char* name)
{
    // The class is part of the search: a child with the right name but of another type is not
    // found, and the failure prints the name.
    T* child = dialog.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

void ClickOk(QDialog& dialog)
{
    // The text is a copy, so removing the mnemonic mark from it leaves the button alone, and "&OK"
    // matches as well as "OK". The function returns right after the click, since the click may end
    // the dialog.
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text().remove('&') == "OK") {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    ADD_FAILURE() << "no OK button";
}

TEST(DormantDialogs, TwoPathDialogComesBackUntilBothPathsAreFilled)
{
    platform::TemporaryFolder folder;
    const std::string chosen = folder.Write("b.bin", "").string(); // an open prompt takes only existing files
    // The runner stands in for the real file prompt and holds a reference to the local path, so
    // the previous runner has to be put back before the test ends.
    auto previous = shell::SetFileDialogRunner([&](const shell::FileDialogRequest&) { return chosen; });
    int shown = 0;
    std::function<void(QDialog&)> act = [&](QDialog& dialog) {
        ++shown;
        // Text is typed on the first showing only. The result "a.asm" at the end therefore also
        // proves that the dialog kept the first path when it came back.
        QTest::keyClicks(Child<QLineEdit>(dialog, "edit1004"), shown == 1 ? "a.asm" : "");
        if (shown == 2) {
            QTest::mouseClick(Child<QPushButton>(dialog, "button1463"), Qt::LeftButton); // Browse
            Screenshot(dialog, "two-path-dialog");
        }
        // Another handler is queued on the first showing only. One queued on the second would have
        // no dialog left here and would act on the next one the test opens.
        if (shown == 1)
            WhenShown(act);
        ClickOk(dialog);
    };
    WhenShown(act);
    // Both paths start empty. Round one fills the first and OK brings the dialog back; round two
    // fills the second by Browse and OK ends it, which gives the two showings.
    std::string first, second;
    EXPECT_EQ(RunTwoPathDialog("Split", "Source:", "Target:", first, second, "All (*.*)|*.*||", "BIN|*.bin||"), 1);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(first, "a.asm");
    EXPECT_EQ(second, chosen);
    shell::SetFileDialogRunner(previous);

    // Rejecting returns 0 and must leave the caller's string alone, which is why it starts with a
    // recognisable value.
    WhenShown([](QDialog& dialog) { dialog.reject(); });
    std::string kept = "x";
    EXPECT_EQ(RunTwoPathDialog("Split", "Source:", "Target:", kept, second, "", ""), 0);
    EXPECT_EQ(kept, "x");
}

TEST(DormantDialogs, DownloadTargetButtonsGiveTheirChoice)
{
    WhenShown([](QDialog& dialog) {
        Screenshot(dialog, "download-target-dialog");
        // Visibility is checked inside the handler because a child counts as visible only while
        // its dialog is shown.
        EXPECT_FALSE(Child<QPushButton>(dialog, "button1466")->isVisible());
        QTest::mouseClick(Child<QPushButton>(dialog, "button1463"), Qt::LeftButton);
    });
    EXPECT_EQ(RunDownloadTargetDialog(true), 1);

    WhenShown([](QDialog& dialog) {
        Screenshot(dialog, "parallel-port-dialog");
        EXPECT_FALSE(Child<QPushButton>(dialog, "button1465")->isVisible()); // no "User Defined" without bit 8
        EXPECT_FALSE(Child<QPushButton>(dialog, "button1463")->isEnabled());
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    // The bits 1 | 4 make 5, so bits 2 and 8 are clear. Escape ends the dialog without a button,
    // and the answer is then -1.
    EXPECT_EQ(RunParallelPortDialog(1 | 4), -1);
}

TEST(DormantDialogs, NewProjectWritesTheTargetFileAndOffersToCreateMissingFiles)
{
    platform::TemporaryFolder folder;
    const auto device = folder.Write("VARLO40K.INI", "[INI]\nSYSTEM_CODE=3\n");
    const auto target = folder.Write("demo.prj", "[INI]\r\nOPEN_FILE=demo.asm\r\n");
    // This file exists, so accepting asks nothing about it. The missing cs1.inc is the one that
    // raises a question, which the single queued answer meets.
    folder.Write("main.asm", "");
    platform::ScopedRecordingPresenter messages;
    messages->QueueAnswer(platform::kAnswerYes);

    NewProjectDialog dialog(target, device);
    dialog.show();
    EXPECT_TRUE(dialog.SystemCodeChoice()->isChecked());
    EXPECT_EQ(dialog.SystemCodes()->count(), 3);
    EXPECT_FALSE(dialog.MainFile()->isEnabled());
    // The choice is clicked before the typing because the main file field starts disabled; the
    // click turns that field on and the list of system codes off.
    QTest::mouseClick(dialog.UserFileChoice(), Qt::LeftButton);
    EXPECT_TRUE(dialog.MainFile()->isEnabled());
    EXPECT_FALSE(dialog.SystemCodes()->isEnabled());
    QTest::keyClicks(dialog.MainFile(), "main.asm");
    QTest::keyClicks(dialog.IncludeFile(1), "cs1.inc");
    // The settings hold the index of the chosen entry, not its text, so the 3 and 4 set here are
    // the numbers read back from the file below.
    dialog.SegmentType(1)->setCurrentIndex(3);
    dialog.SegmentSize(1)->setCurrentIndex(4);
    EXPECT_EQ(dialog.SegmentType(0)->count(), 3);
    Screenshot(dialog, "new-project-dialog");
    // Accepting does the work under test in one call: it asks about the missing file, creates it
    // on yes, writes the settings and closes with Accepted.
    dialog.accept();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"The file cs1.inc is not exist,\nDo you want to new a file ?"});
    EXPECT_TRUE(std::filesystem::exists(folder / "cs1.inc"));
    // Read back from the target file and not from the dialog's fields, so the check covers what
    // was really written.
    const NewProjectSettings written = ReadNewProjectSettings(target);
    EXPECT_EQ(written.mainFile, "main.asm");
    EXPECT_EQ(written.includeFiles[1], "cs1.inc");
    EXPECT_EQ(written.segmentTypes[1], 3);
    EXPECT_EQ(written.segmentSizes[1], 4);
    // The project file had no such value at the start; the 1 is what the dialog writes when the
    // user's own file is chosen.
    EXPECT_EQ(written.internalType, 1);
}

TEST(DormantDialogs, NewProjectWithoutSystemCodesTakesTheUsersFile)
{
    platform::TemporaryFolder folder;
    // A SYSTEM_CODE of 1 gives an empty list of codes, so that choice is disabled and the dialog
    // falls back on the user's file. With 3, as in the test above, the list has three entries and
    // is the initial choice.
    NewProjectDialog dialog(folder.Write("demo.prj", ""), folder.Write("VARLO40K.INI", "[INI]\nSYSTEM_CODE=1\n"));
    EXPECT_FALSE(dialog.SystemCodeChoice()->isEnabled());
    EXPECT_TRUE(dialog.UserFileChoice()->isChecked());
}

TEST(DormantDialogs, MessageDialogGrowsWithItsTextAndKeepsTheMailChoice)
{
    const QString longText = "A message of some length on its first line\nand a second\nand a third";
    MessageMailDialog small("short", "Note");
    MessageMailDialog large(longText, "Note");
    small.show();
    large.show();
    // The long text has a longer first line and three lines against one, so both the width and the
    // height have to grow.
    EXPECT_GT(large.Text()->width(), small.Text()->width());
    EXPECT_GT(large.Text()->height(), small.Text()->height());
    EXPECT_EQ(large.windowTitle(), "Note");
    Screenshot(large, "message-mail-dialog");

    WhenShown([](QDialog& dialog) {
        QTest::mouseClick(Child<QCheckBox>(dialog, "check1344"), Qt::LeftButton);
        ClickOk(dialog);
    });
    EXPECT_EQ(RunMessageMailDialog(longText, "Note"), 1);
    // The return value reports OK alone. The state of the check box is asked for separately, after
    // the run, and so has to outlast the dialog.
    EXPECT_TRUE(MailMessageRequested());
}

TEST(DormantDialogs, WelcomeDialogNamesTheProductAndAnswersItsCheckBox)
{
    const QString texts[3] = {"Read the release notes.", "", "Samples are in the samples folder."};
    WhenShown([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Welcome to VARLO Developer Studio.");
        EXPECT_EQ(Child<QLabel>(dialog, "static1254")->text(), "Welcome to VARLO Developer Studio.");
        // The label takes the third of the three texts, at index 2; the empty second one does not
        // shift it.
        EXPECT_EQ(Child<QLabel>(dialog, "static1253")->text(), "Samples are in the samples folder.");
        auto* check = Child<QCheckBox>(dialog, "check1180");
        EXPECT_EQ(check->text(), "Don't show VARLOReadme.txt at next time");
        Screenshot(dialog, "welcome-dialog");
        QTest::mouseClick(check, Qt::LeftButton);
        ClickOk(dialog);
    });
    EXPECT_TRUE(RunWelcomeDialog("VARLO", texts));
    // The second run uses the overload without a product name and leaves the box alone. Its false
    // shows that the tick of the first run is not carried over.
    WhenShown([](QDialog& dialog) { ClickOk(dialog); });
    EXPECT_FALSE(RunWelcomeDialog(texts));
}

} // namespace
} // namespace dormant
