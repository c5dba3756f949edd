/*
 * Tests the file prompts at two levels: PromptForFileName and RunFileDialog run against a fake
 * runner that answers at once, while CFileDlg is built as a real Qt widget and asked for its
 * settings. The fake records each request, so a test can compare what was asked with the answer
 * and the path that came back. The detail column test alone shows a dialog and needs the event
 * loop.
 */
#include "dialogs/file_dialog.h"
#include "dialogs/file_prompts.h"
#include "platform/recording_presenter.h"
#include "platform/temporary_folder.h"
#include "testsupport/screenshots.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>


namespace {

using namespace shell;

// Answers the queued choice and keeps the request that was made.
class FakeFileDialog {
public:
    // The runner captures `this`, so the fake must stay at one address while it is installed;
    // nullopt stands for a cancelled dialog.
    explicit FakeFileDialog(std::optional<std::string> choice)
    {
        previous_ = SetFileDialogRunner([this, choice](const FileDialogRequest& request) {
            requests.push_back(request);
            return choice;
        });
    }
    // Puts the earlier runner back, so nested fakes must end in the reverse order of their
    // creation.
    ~FakeFileDialog() { SetFileDialogRunner(std::move(previous_)); }
    std::vector<FileDialogRequest> requests;

private:
    FileDialogRunner previous_;
};

TEST(FilePromptsTest, PromptForFileNameChecksThatAnOpenedFileExists)
{
    platform::TemporaryFolder folder;
    const std::string existing = folder.Write("Main.asm", "").string();
    const std::string missing = (folder / "none.asm").string();
    struct Case {
        std::optional<std::string> choice;
        bool open;
        bool answer;
        std::string pathAfter;
        std::vector<std::string> messages;
    };
    // A cancelled dialog leaves the path alone. The file is checked for only when opening, and a
    // missing one gives false although the path has already changed to it.
    const Case cases[] = {
        {std::nullopt, true, false, "start.asm", {}},
        {existing, true, true, existing, {}},
        {missing, false, true, missing, {}},
        {missing, true, false, missing, {"The file not exist !!!"}},
    };
    for (const Case& c : cases) {
        platform::ScopedRecordingPresenter messages;
        FakeFileDialog dialog(c.choice);
        std::string path = "start.asm";
        EXPECT_EQ(PromptForFileName("Assembly (*.asm)|*.asm||", path, c.open), c.answer);
        EXPECT_EQ(path, c.pathAfter);
        EXPECT_EQ(messages->Texts(), c.messages);
        // Stops the test unless there is exactly one request, since the lines below index it.
        ASSERT_EQ(dialog.requests.size(), 1u);
        EXPECT_EQ(dialog.requests[0].title, c.open ? "Open" : "Save As") << "the title names what the dialog does";
        EXPECT_EQ(dialog.requests[0].fileName, "start.asm");
        EXPECT_EQ(dialog.requests[0].filter, "Assembly (*.asm)|*.asm||");
        EXPECT_EQ(dialog.requests[0].open, c.open);
    }
}

TEST(FilePromptsTest, RunFileDialogStoresThePathOnOk)
{
    std::string path = "old";
    {
        // The inner scope takes this fake out again before the next one is installed.
        FakeFileDialog dialog(std::nullopt);
        EXPECT_EQ(RunFileDialog("/p", "Add", "Close", path, "All|*.*||"), platform::kAnswerCancel);
        EXPECT_EQ(path, "old");
    }
    FakeFileDialog dialog(std::string("/p/a.wav"));
    EXPECT_EQ(RunFileDialog("/p", "Add", "Close", path, "All|*.*||"), platform::kAnswerOk);
    EXPECT_EQ(path, "/p/a.wav");
    ASSERT_EQ(dialog.requests.size(), 1u);
    EXPECT_EQ(dialog.requests[0].initialFolder, "/p");
    EXPECT_EQ(dialog.requests[0].okText, "Add");
    EXPECT_EQ(dialog.requests[0].cancelText, "Close");
    EXPECT_TRUE(dialog.requests[0].open);
}

TEST(FilePromptsTest, FileDialogCarriesItsButtonTextsAndMode)
{
    CFileDlg open(nullptr, {"Open", "/tmp", "Add", "Close", "", "All|*.*||", true});
    EXPECT_EQ(open.labelText(QFileDialog::Accept), "Add");
    EXPECT_EQ(open.labelText(QFileDialog::Reject), "Close");
    EXPECT_EQ(open.windowTitle(), "Open");
    EXPECT_EQ(open.acceptMode(), QFileDialog::AcceptOpen);
    // AnyFile also accepts a name that does not exist, so the existence check is left to
    // PromptForFileName.
    EXPECT_EQ(open.fileMode(), QFileDialog::AnyFile);
    EXPECT_EQ(open.nameFilters(), QStringList{"All (*)"});

    CFileDlg save(nullptr, {"", "", "", "", "", "", false});
    EXPECT_EQ(save.acceptMode(), QFileDialog::AcceptSave);
    // With this option off, Qt asks before an existing file is replaced.
    EXPECT_FALSE(save.testOption(QFileDialog::DontConfirmOverwrite));
}

// The detail list shows sizes, types and dates whole; the name takes the rest.
TEST(FilePromptsTest, FileDialogShowsItsDetailColumnsWhole)
{
    platform::TemporaryFolder folder;
    folder.Write("a-source-with-a-long-name.asm", std::string(140000, ';'));
    CFileDlg dialog(nullptr, {"Open", folder.Path().string(), "", "", "", "", true});
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    // The object name belongs to Qt's own widget dialog; a native dialog would have no such child.
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(details, nullptr);
    // The file model fills in the background, so the row must arrive before the widths mean
    // anything.
    ASSERT_TRUE(QTest::qWaitFor([&] { return details->model()->rowCount(details->rootIndex()) == 1; }));
    QApplication::processEvents();
    const QAbstractItemView& view = *details; // where the widths each column needs are public
    for (int column = 0; column < details->header()->count(); ++column)
        EXPECT_GE(details->columnWidth(column), view.sizeHintForColumn(column)) << column;
    EXPECT_TRUE(testsupport::SaveScreenshot(dialog, "file-dialog-details"));
}

} // namespace
