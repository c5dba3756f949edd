// Find in Files in the running frame: the dialog from the Edit menu, the
// search on its thread into a find pane, a new request that cancels a
// running search first, and an exit in the middle of one.
#include "ide_fixture.h"

#include "ide/frame/main_frame.h"
#include "ide/menus/menu_builder.h"
#include "ide/output/output_panes.h"

#include "editor/message_lists.h"
#include "editor/view_command_ids.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>

namespace shell::testing {
namespace {

namespace fs = std::filesystem;

// These tests drive the dialog as a user would and judge the search by the text of pane 1. A test
// first lays out its files under `sourceFolder` and starts the program, then hands
// `FindInFilesFromMenu` a lambda that works the open dialog. That lambda runs inside the menu
// action's `trigger()`, so the dialog has come and gone when the helper returns. The search it
// started may still be going then, so tests that need its result poll with `RunUntil` until the
// closing line appears.
class FindInFilesTest : public IdeTest {
protected:
    // Returns a copy of the pane's text at this moment; a waiting test has to call it again at
    // each look to see lines added since. Pane `n` must exist already, as the pointer is
    // dereferenced directly.
    std::vector<std::string> PaneLines(int n)
    {
        const OutputPaneView& pane = *App().Output()->FindPane(n);
        std::vector<std::string> lines;
        for (int i = 0; i < pane.LineCount(); ++i)
            lines.push_back(pane.LineText(i));
        return lines;
    }
    // An empty pane gives an empty string, so a poll that looks for a word in it simply goes on
    // waiting.
    std::string LastLine(int n)
    {
        const std::vector<std::string> lines = PaneLines(n);
        return lines.empty() ? std::string() : lines.back();
    }
    // Edit > Find in Files, with `fill` run on the dialog.
    void FindInFilesFromMenu(std::function<void(QDialog&)> fill)
    {
        QMenu* edit = Frame().Menus().Popup("&Edit");
        ASSERT_NE(edit, nullptr);
        // The menu is never popped up here, so the signal is sent by hand: whatever is connected
        // to it runs before the item is looked up and its enabled state is checked.
        emit edit->aboutToShow();
        QAction* item = nullptr;
        for (QAction* action : edit->actions())
            if (editor::ID_FIND_IN_FILES == CommandRegistry::IdOf(action))
                item = action;
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        bool shown = false;
        // Armed before the trigger, because control does not come back here until the dialog has
        // been dealt with.
        WhenDialogShows<QDialog>([&](QDialog& dialog) {
            shown = true;
            fill(dialog);
        });
        item->trigger();
        EXPECT_TRUE(shown);
    }
    // The combo boxes are told apart by position alone: 0 is the text, 1 the file types, 2 the
    // folder. A combo box placed before them in the dialog would shift these and the indexes used
    // in the tests.
    static void Fill(QDialog& dialog, const std::string& text, const std::string& types, const std::string& folder,
                     bool subfolders)
    {
        const QList<QComboBox*> combos = dialog.findChildren<QComboBox*>();
        combos[0]->setEditText(QString::fromStdString(text));
        combos[1]->setEditText(QString::fromStdString(types));
        combos[2]->setEditText(QString::fromStdString(folder));
        for (QCheckBox* check : dialog.findChildren<QCheckBox*>())
            if (check->text() == "Look in &subfolders")
                check->setChecked(subfolders);
    }
    // Clicks the first button with exactly this caption, ampersand included, and returns; the
    // failure below is reached only when no button matches.
    static void Press(QDialog& dialog, const QString& text)
    {
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == text)
                return QTest::mouseClick(button, Qt::LeftButton);
        ADD_FAILURE() << text.toStdString();
    }
    // Many files of many lines, so that a search takes a while.
    std::string BigTree()
    {
        // 300 files of 2000 lines make 600,000 lines, about 22 MB. None holds "zzz", so a search
        // for it has to read them all.
        const fs::path root = sourceFolder.Path() / "big";
        fs::create_directories(root);
        std::string lines;
        for (int i = 0; i < 2000; ++i)
            lines += "\tmov a, #" + std::to_string(i) + " ; nothing to find here\r\n";
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete on disk before a search starts. Binary mode keeps the "\r\n" as written.
        for (int i = 0; i < 300; ++i)
            std::ofstream(root / ("f" + std::to_string(i) + ".asm"), std::ios::binary) << lines;
        return root.string();
    }
};

TEST_F(FindInFilesTest, TheDialogSearchesTheTreeIntoTheFirstPane)
{
    Source("a.asm", "x\r\n\r\n  call  foo\r\n");
    fs::create_directory(sourceFolder.Path() / "sub");
    Source("sub/b.inc", "foo\r\nbar\r\n\r\nfoo\r\n");
    // Holds the text but matches neither "*.asm" nor "*.inc", so it must not add a fourth hit.
    Source("sub/c.SCR", "foo\r\n");
    const std::string m = sourceFolder.Path().string();
    Start(ParseCommandLine({m + "/a.asm"}));
    // This folder also lies below the one searched with its subfolders. Its two hits are still
    // expected once each, which gives 3 in all and not 5.
    App().SearchHistories().addFolder.Assign({m + "/sub"});
    FindInFilesFromMenu([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Find in Files");
        const QComboBox& types = *dialog.findChildren<QComboBox*>()[1];
        EXPECT_EQ(types.itemText(0), "*.*") << "the first run's types";
        EXPECT_EQ(types.itemText(1), "*.asm;*.inc;*.h");
        Fill(dialog, "foo", "*.asm;*.inc", m, true);
        EXPECT_TRUE(testsupport::SaveScreenshot(dialog, "find-in-files-dialog"));
        Press(dialog, "&Find");
    });
    // Only the closing line of a search with hits contains "occurrence"; the "Searching for" line
    // does not end the wait.
    ASSERT_TRUE(RunUntil([&] { return LastLine(1).find("occurrence") != std::string::npos; }));
    EXPECT_EQ(PaneLines(1), (std::vector<std::string>{"Searching for 'foo' ...", m + "/a.asm(3):  call foo",
                                                      m + "/sub/b.inc(1): foo", m + "/sub/b.inc(4): foo",
                                                      "3 occurrence(s) have been found."}));
    // The pane has five lines, but only the three hits count as messages, not the opening and
    // closing lines.
    EXPECT_EQ(App().EditorDocumentSet().messageLists[editor::kFind1Messages].Count(), 3);
    // The search went to its first hit.
    ASSERT_TRUE(RunUntil([&] { return Active() != nullptr; }));
    EXPECT_EQ(Active()->Document().PathName(), m + "/a.asm");
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "find-in-files-pane"));
}

// A parent folder typed into the folder box is searched, not a sub-folder of
// the history that begins with it.
TEST_F(FindInFilesTest, ATypedFolderIsSearchedAsTyped)
{
    fs::create_directory(sourceFolder.Path() / "docs");
    fs::create_directory(sourceFolder.Path() / "sub");
    Source("docs/a.asm", "foo\r\n");
    Source("sub/b.inc", "foo\r\n");
    const std::string m = sourceFolder.Path().string();
    Start(ParseCommandLine({m + "/docs/a.asm"}));
    App().SearchHistories().folder.Assign({m + "/sub"});
    FindInFilesFromMenu([&](QDialog& dialog) {
        Fill(dialog, "foo", "*.*", "", true);
        QLineEdit& folder = *dialog.findChildren<QComboBox*>()[2]->lineEdit();
        folder.clear();
        QTest::mouseClick(&folder, Qt::LeftButton);
        ASSERT_TRUE(RunUntil([&] { return folder.hasFocus(); }));
        // Sent key by key, since a combo box completes from its list while the user types, which
        // setting the text would not set off. Completed to the "sub" folder, the search would find
        // one hit instead of two.
        QTest::keyClicks(&folder, QString::fromStdString(m));
        EXPECT_EQ(folder.text().toStdString(), m);
        Press(dialog, "&Find");
    });
    ASSERT_TRUE(RunUntil([&] { return LastLine(1).find("occurrence") != std::string::npos; }));
    EXPECT_EQ(PaneLines(1), (std::vector<std::string>{"Searching for 'foo' ...", m + "/docs/a.asm(1): foo",
                                                      m + "/sub/b.inc(1): foo", "2 occurrence(s) have been found."}));
}

TEST_F(FindInFilesTest, ANewRequestEndsTheRunningSearchBeforeTheDialogOpens)
{
    const std::string big = BigTree();
    Start(ParseCommandLine({Source("start.asm")}));
    FindInFilesFromMenu([&](QDialog& dialog) {
        Fill(dialog, "zzz", "*.asm", big, true);
        Press(dialog, "&Find");
    });
    std::string lastWhenOpened;
    FindInFilesFromMenu([&](QDialog& dialog) {
        // Read while the dialog is open; after the helper returns, it would no longer show what
        // came first.
        lastWhenOpened = LastLine(1);
        dialog.reject();
    });
    // Both endings are right, as a fast machine may finish the search before the second request.
    // What must not stand last is "Searching for 'zzz' ...".
    EXPECT_TRUE(lastWhenOpened == "Canceled" || lastWhenOpened == "Cannot find the string 'zzz'.") << lastWhenOpened;
}

// A folder whose name is not ASCII: picked with the browse button it lets
// Find go, listed as an additional folder it is searched.
TEST_F(FindInFilesTest, FoldersWithUtf8NamesAreSearched)
{
    const std::string start = Source("start.asm");
    // The literals are split because a hex escape takes in every hex digit after it: without the
    // break, the "f" of "fung" and the "e" after \x9F would become part of the escape.
    const std::string pruefung = Source("pr\xC3\xBC" "fung/a.asm", "; gr\xC3\xBC\xC3\x9F" "e\r\n\tcall foo\r\n");
    const std::string extra = Source("\xE6\x96\x87/b.asm", "foo\r\n");
    const std::string folder = fs::path(pruefung).parent_path().string();
    Start(ParseCommandLine({start}));
    App().SearchHistories().addFolder.Assign({fs::path(extra).parent_path().string()});
    FindInFilesFromMenu([&](QDialog& dialog) {
        Fill(dialog, "foo", "*.asm", "", false);
        WhenDialogShows<QFileDialog>([&](QFileDialog& files) {
            // With no name typed or selected, the dialog picks the folder it shows
            // (a name typed while its field has the focus would depend on timing).
            files.setDirectory(QString::fromStdString(folder));
            QMetaObject::invokeMethod(&files, "accept"); // protected in QFileDialog
        });
        Press(dialog, "&...");
        const QComboBox& combo = *dialog.findChildren<QComboBox*>()[2];
        EXPECT_EQ(combo.currentText().toStdString(), folder);
        const QListWidget& list = *dialog.findChild<QListWidget*>();
        EXPECT_EQ(list.item(0)->text().toStdString(), fs::path(extra).parent_path().string());
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->text() == "&Find") {
                EXPECT_TRUE(button->isEnabled());
            }
        }
        EXPECT_TRUE(testsupport::SaveScreenshot(dialog, "find-in-files-utf8-folder"));
        Press(dialog, "&Find");
    });
    ASSERT_TRUE(RunUntil([&] { return LastLine(1).find("occurrence") != std::string::npos; }));
    // The tab before "call" is listed as a space, and the chosen folder's hit comes before the
    // additional folder's.
    EXPECT_EQ(PaneLines(1), (std::vector<std::string>{"Searching for 'foo' ...", pruefung + "(2):  call foo",
                                                      extra + "(1): foo", "2 occurrence(s) have been found."}));
}

// The browser starts where the last browse ended; when that folder is gone
// since, from the nearest one above it, with no name offered.
TEST_F(FindInFilesTest, ABrowseFromAFolderGoneSinceStartsAboveIt)
{
    const fs::path chosen = fs::path(Source("chosen/inner/a.asm")).parent_path();
    Start(ParseCommandLine({Source("start.asm")}));
    // One whole round: open Find in Files, browse, answer the file dialog, then reject. The folder
    // browsed to must therefore be remembered even though no search was started.
    const auto browse = [&](const std::function<void(QFileDialog&)>& answer) {
        FindInFilesFromMenu([&](QDialog& dialog) {
            WhenDialogShows<QFileDialog>(answer);
            Press(dialog, "&...");
            dialog.reject();
        });
    };
    browse([&](QFileDialog& files) {
        files.setDirectory(QString::fromStdString(chosen.string()));
        QMetaObject::invokeMethod(&files, "accept");
    });
    // Removes "chosen" together with "inner", so the nearest folder left is two levels up,
    // `sourceFolder` itself.
    fs::remove_all(chosen.parent_path());
    QString startedIn;
    QStringList offered;
    browse([&](QFileDialog& files) {
        startedIn = files.directory().absolutePath();
        offered = files.selectedFiles();
        files.reject();
    });
    EXPECT_EQ(startedIn.toStdString(), sourceFolder.Path().string());
    // With nothing selected, `selectedFiles()` returns just the folder shown, so this one entry
    // means that no name was offered.
    EXPECT_EQ(offered, QStringList{startedIn});
}

TEST_F(FindInFilesTest, QuittingInTheMiddleOfASearchExits)
{
    const std::string big = BigTree();
    Start(ParseCommandLine({Source("start.asm")}));
    FindInFilesFromMenu([&](QDialog& dialog) {
        Fill(dialog, "zzz", "*.asm", big, true);
        Press(dialog, "&Find");
    });
    // Closed without waiting for the search, whose tree is large enough to keep it busy; the frame
    // may finish closing only later, hence the wait.
    Frame().close();
    EXPECT_TRUE(RunUntil([&] { return App().FrameClosed(); }));
}

} // namespace
} // namespace shell::testing
