// Find and Replace in the running frame, through their keys and the Edit
// menu: the dialogs' steps, the status bar's caret position at each match,
// their messages, the undo of Replace All and the histories in the IDE
// state file.
#include "ide_fixture.h"

#include "ide/frame/main_frame.h"
#include "ide/frame/status_panes.h"
#include "ide/source_windows/source_view.h"

#include "editor/cmedit_doc.h"
#include "editor/view_command_ids.h"
#include "ide_core/status_texts.h"
#include "platform/ini_file.h"
#include "settings/settings_files.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTest>

namespace shell::testing {
namespace {

using editor::TextPosition;
using editor::TextRange;

class SearchCommandsTest : public IdeTest {
protected:
    SourceView& StartWith(const std::string& text)
    {
        Start(ParseCommandLine({Source("find.asm", text)}));
        SourceView& view = View();
        Frame().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        view.setFocus();
        EXPECT_TRUE(RunUntil([&] { return view.hasFocus(); }));
        return view;
    }
    SourceView& View() { return dynamic_cast<SourceView&>(Active()->View()); }
    std::vector<std::string> Texts()
    {
        std::vector<std::string> texts;
        for (int i = 0; i < View().Core().Document().LineCount(); ++i)
            texts.emplace_back(View().Core().Document().Line(i).text);
        return texts;
    }
    static QPushButton* Button(QDialog& dialog, const QString& text)
    {
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == text)
                return button;
        ADD_FAILURE() << text.toStdString();
        return nullptr;
    }
    static QComboBox* Combo(QDialog& dialog, int index) { return dialog.findChildren<QComboBox*>().at(index); }
    // Runs `steps` on the dialog that the key brings up.
    void WithDialog(int key, Qt::KeyboardModifiers modifiers, std::function<void(QDialog&)> steps)
    {
        bool ran = false;
        WhenDialogShows<QDialog>([&](QDialog& dialog) {
            steps(dialog);
            ran = true;
        });
        QTest::keyClick(&View(), static_cast<Qt::Key>(key), modifiers);
        EXPECT_TRUE(ran);
    }
};

TEST_F(SearchCommandsTest, FindNextWalksRoundTheFileThenSaysItHasFinished)
{
    SourceView& view = StartWith("a x\r\nb x\r\nc x\r\n");
    view.Apply([](editor::CMEditView& core) { core.PlaceCaret({1, 0}); });
    std::vector<TextRange> selected;
    std::vector<QString> caretPane;
    WithDialog(Qt::Key_F, Qt::ControlModifier, [&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Find");
        Combo(dialog, 0)->setEditText("x");
        for (int i = 0; i < 3; ++i) {
            QTest::mouseClick(Button(dialog, "&Find Next"), Qt::LeftButton);
            selected.push_back(View().Core().Buffer().SelectionRange());
            caretPane.push_back(Frame().Panes().Text(StatusPanes::kCaret));
        }
        EXPECT_TRUE(testsupport::SaveScreenshot(dialog, "find-dialog"));
        EXPECT_TRUE(messages->Messages().empty());
        QTest::mouseClick(Button(dialog, "&Find Next"), Qt::LeftButton);
        Button(dialog, "Cancel")->click();
    });
    EXPECT_EQ(selected, (std::vector<TextRange>{{{1, 2}, {1, 3}}, {{2, 2}, {2, 3}}, {{0, 2}, {0, 3}}}));
    // The status bar follows each match while the dialog keeps the keys.
    EXPECT_EQ(caretPane, (std::vector<QString>{QString::fromStdString(CaretPositionText(3, 1)),
                                               QString::fromStdString(CaretPositionText(3, 2)),
                                               QString::fromStdString(CaretPositionText(3, 0))}));
    EXPECT_EQ(messages->Messages(), (std::vector<platform::RecordingPresenter::Message>{
                                        {"Finished searching find 'x'", "Varlo Tools", platform::kMsgIconWarning}}));
}

TEST_F(SearchCommandsTest, MarkAllWithoutAMatchSaysSo)
{
    StartWith("abc\r\n");
    WithDialog(Qt::Key_F, Qt::ControlModifier, [&](QDialog& dialog) {
        Combo(dialog, 0)->setEditText("zz");
        QTest::mouseClick(Button(dialog, "&Mark All"), Qt::LeftButton);
    });
    ASSERT_TRUE(RunUntil([&] { return !messages->Texts().empty(); }));
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Cannot find the string 'zz'"});
}

TEST_F(SearchCommandsTest, ReplaceAllIsUndoneInOneStepAndTheHistoriesAreKept)
{
    SourceView& view = StartWith("Foo foo FOO\r\n");
    WithDialog(Qt::Key_H, Qt::ControlModifier, [&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Replace");
        Combo(dialog, 0)->setEditText("foo");
        Combo(dialog, 1)->setEditText("bar");
        QTest::mouseClick(Button(dialog, "Replace &All"), Qt::LeftButton);
        EXPECT_EQ(Button(dialog, "Close")->text(), "Close");
        EXPECT_TRUE(testsupport::SaveScreenshot(dialog, "replace-dialog"));
        Button(dialog, "Close")->click();
    });
    EXPECT_EQ(Texts().front(), "bar bar bar");
    // The offscreen platform leaves the closed dialog the active window.
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    view.setFocus();
    ASSERT_TRUE(RunUntil([&] { return view.hasFocus(); }));
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Texts().front(), "foo foo foo");
    App().OnIdle(); // the Edit commands take their states
    Frame().Registry().Action(editor::ID_EDIT_REDO)->trigger();
    EXPECT_EQ(Texts().front(), "bar bar bar");

    App().SearchHistories().find.Add("newest");
    Stop();
    const platform::IniFile ide(IdeStatePath(programFolder.Path()));
    EXPECT_EQ(ide.ReadString("EDIT_FIND", "STR_1"), "newest");
    EXPECT_EQ(ide.ReadString("EDIT_FIND", "STR_2"), "foo");
    EXPECT_EQ(ide.ReadString("EDIT_REPLACE", "STR_1"), "bar");
}

// With the caret in the middle of the only line, the dialogs reach the
// match left of it too: Find Next finds both in turn, Replace All replaces both.
TEST_F(SearchCommandsTest, FromTheMiddleOfTheLineBothMatchesAreReached)
{
    SourceView& view = StartWith("foo foo\r\n");
    view.Apply([](editor::CMEditView& core) { core.PlaceCaret({0, 3}); });
    std::vector<TextRange> selected;
    WithDialog(Qt::Key_F, Qt::ControlModifier, [&](QDialog& dialog) {
        Combo(dialog, 0)->setEditText("foo");
        for (int i = 0; i < 2; ++i) {
            QTest::mouseClick(Button(dialog, "&Find Next"), Qt::LeftButton);
            selected.push_back(View().Core().Buffer().SelectionRange());
        }
        Button(dialog, "Cancel")->click();
    });
    EXPECT_EQ(selected, (std::vector<TextRange>{{{0, 4}, {0, 7}}, {{0, 0}, {0, 3}}}));
    EXPECT_TRUE(messages->Messages().empty());

    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    view.setFocus();
    ASSERT_TRUE(RunUntil([&] { return view.hasFocus(); }));
    view.Apply([](editor::CMEditView& core) { core.PlaceCaret({0, 3}); });
    WithDialog(Qt::Key_H, Qt::ControlModifier, [&](QDialog& dialog) {
        Combo(dialog, 0)->setEditText("foo");
        Combo(dialog, 1)->setEditText("bar");
        QTest::mouseClick(Button(dialog, "Replace &All"), Qt::LeftButton);
        Button(dialog, "Close")->click();
    });
    EXPECT_EQ(Texts().front(), "bar bar");
    EXPECT_TRUE(messages->Messages().empty());
}

} // namespace
} // namespace shell::testing
