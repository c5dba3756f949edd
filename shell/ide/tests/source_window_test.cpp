// The source windows of the program: the editor's view in the assembly and
// Lu templates, driven by keys and menus as a user would.
#include "ide_fixture.h"

#include "ide/source_windows/source_view.h"

#include "commands/command_ids.h"
#include "dialogs/file_prompts.h"
#include "editor/cmedit_doc.h"
#include "editor/edit_line.h"
#include "editor/view_command_ids.h"
#include "settings/recent_file_list.h"

#include <QClipboard>
#include <QTest>

namespace shell::testing {
namespace {

using namespace editor;

class SourceWindowTest : public IdeTest {
protected:
    // Starts with the file open and its view focused.
    SourceView& StartWith(const std::string& path)
    {
        Start(ParseCommandLine({path}));
        EXPECT_NE(Active(), nullptr);
        Frame().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        SourceView& view = View();
        view.setFocus();
        EXPECT_TRUE(RunUntil([&] { return view.hasFocus(); }));
        return view;
    }
    SourceView& View() { return dynamic_cast<SourceView&>(Active()->View()); }
    QString SubWindowTitle() { return Active()->windowTitle(); }
    // Opens the pop-up with its Alt key (the menu bar takes the focus for
    // a while) and clicks the item, which must be enabled while it is up.
    void Choose(const QString& popup, int id)
    {
        QMenu* menu = Frame().Menus().Popup(popup);
        ASSERT_NE(menu, nullptr);
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(Qt::Key_A + popup[1].toUpper().unicode() - 'A'),
                        Qt::AltModifier);
        ASSERT_TRUE(RunUntil([&] { return menu->isVisible(); }));
        QAction* item = Action(id);
        ASSERT_TRUE(item->isEnabled()) << id;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        EXPECT_TRUE(RunUntil([&] { return !menu->isVisible(); }));
        // The offscreen platform leaves the closed pop-up the active window.
        Frame().activateWindow();
        EXPECT_TRUE(RunUntil([&] { return QApplication::activeWindow() == &Frame(); }));
    }
};

TEST_F(SourceWindowTest, TypingUndoRedoAndSavingGoThroughTheDocument)
{
    const std::string demo = Source("demo.asm", "\tmov a,#5\r\n\tjmp $\r\n");
    SourceView& view = StartWith(demo);
    EXPECT_EQ(SubWindowTitle(), "demo.asm");
    EXPECT_EQ(MenuTitles(), (QStringList{"&File", "&Edit", "&View", "&Debug", "&Output", "&Window", "&Help"}));
    OpenedMenu("&Edit");
    EXPECT_FALSE(Action(ID_EDIT_UNDO)->isEnabled());
    EXPECT_FALSE(Action(ID_EDIT_COPY)->isEnabled()) << "nothing selected";

    QTest::keyClick(&view, Qt::Key_X);
    EXPECT_EQ(SubWindowTitle(), "demo.asm *");
    App().OnIdle(); // the frame's title follows, without Qt's " - [demo.asm *]"
    EXPECT_EQ(Frame().windowTitle(), "VARLO40K - Demo - demo.asm *");
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(SubWindowTitle(), "demo.asm");
    EXPECT_EQ(View().Core().Document().Line(0).text, "\tmov a,#5");

    // The Edit menu's Redo, then File > Save: the file takes the text (no
    // line break after a last line that is not empty).
    Choose("&Edit", ID_EDIT_REDO);
    EXPECT_EQ(SubWindowTitle(), "demo.asm *");
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "source-window-typed"));
    Choose("&File", ID_FILE_SAVE);
    EXPECT_EQ(SubWindowTitle(), "demo.asm");
    EXPECT_EQ(ReadText(demo), "x\tmov a,#5\r\n\tjmp $");

    // Ctrl+S is the frame's key; the view leaves it to the frame.
    QTest::keyClick(&view, Qt::Key_End);
    QTest::keyClicks(&view, " ;y");
    QTest::keyClick(&view, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadText(demo), "x\tmov a,#5 ;y\r\n\tjmp $");
    EXPECT_FALSE(Active()->Document().IsModified());
}

TEST_F(SourceWindowTest, TheEditMenuCopiesCutsAndPastesThroughTheClipboard)
{
    SourceView& view = StartWith(Source("lines.asm", "line0\r\nline1\r\nline2\r\n"));
    QApplication::clipboard()->clear();
    Choose("&Edit", ID_EDIT_SELECT_ALL);
    Choose("&Edit", ID_EDIT_COPY);
    EXPECT_EQ(QApplication::clipboard()->text(), "line0\r\nline1\r\nline2");

    // A margin click selects the line; Cut takes it out and Paste puts it
    // back at the top.
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(2, view.PointOf({1, 0}).y()));
    Choose("&Edit", ID_EDIT_CUT);
    EXPECT_EQ(QApplication::clipboard()->text(), "line1\r\n");
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    Choose("&Edit", ID_EDIT_PASTE);
    const auto lines = [&] {
        std::vector<std::string> texts;
        for (int i = 0; i < view.Core().Document().LineCount(); ++i)
            texts.push_back(view.Core().Document().Line(i).text);
        return texts;
    };
    EXPECT_EQ(lines(), (std::vector<std::string>{"line1", "line0", "line2"}));
    Choose("&Edit", ID_EDIT_UNDO);
    Choose("&Edit", ID_EDIT_UNDO);
    EXPECT_EQ(lines(), (std::vector<std::string>{"line0", "line1", "line2"}));
    EXPECT_EQ(SubWindowTitle(), "lines.asm");
}

TEST_F(SourceWindowTest, TheCaretReachesTheStatusBarAndTheFrameMovesIt)
{
    std::string text;
    for (int line = 1; line <= 60; ++line)
        text += "; line " + std::to_string(line) + "\r\n";
    const std::string path = Source("long.asm", text);
    SourceView& view = StartWith(path);
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(Frame().Panes().Text(StatusPanes::kCaret), " Ln       3, Col 2 ");

    App().GotoFileLine(path, 50);
    EXPECT_EQ(View().Core().Caret(), (CellPosition{49, 0}));
    EXPECT_EQ(Frame().Panes().Text(StatusPanes::kCaret), " Ln      50, Col 1 ");
    EXPECT_LE(View().Core().FirstLine(), 49);
    EXPECT_GT(View().Core().FirstLine() + View().Core().VisibleLines(), 49);

    // Insert switches the overwrite mode of every view; the pane follows.
    QTest::keyClick(&view, Qt::Key_Insert);
    App().OnIdle();
    EXPECT_EQ(Frame().Panes().Text(StatusPanes::kOverwrite), "OVR");
    QTest::keyClick(&view, Qt::Key_Insert);
}

TEST_F(SourceWindowTest, SaveAsTakesTheNewNameAndCtrlF4ClosesTheWindow)
{
    const std::string first = Source("first.asm", "nop\r\n");
    SourceView& view = StartWith(first);
    QTest::keyClick(&view, Qt::Key_Semicolon);
    const std::string second = (sourceFolder / "second.asm").string();
    // The save dialog starts at the document's file and answers the new name.
    std::string asked;
    SetFileDialogRunner([&](const FileDialogRequest& request) -> std::optional<std::string> {
        asked = request.fileName;
        return second;
    });
    Choose("&File", ID_FILE_SAVE_AS);
    SetFileDialogRunner({});
    EXPECT_EQ(asked, first);
    EXPECT_EQ(Active()->Document().PathName(), second);
    EXPECT_EQ(SubWindowTitle(), "second.asm");
    EXPECT_EQ(ReadText(second), ";nop");
    EXPECT_EQ(ReadText(first), "nop\r\n");
    EXPECT_EQ((*RecentFileList())[0], second);

    QTest::keyClick(&View(), Qt::Key_F4, Qt::ControlModifier);
    EXPECT_TRUE(RunUntil([&] { return Client().subWindowList().isEmpty(); }));
    EXPECT_EQ(MenuTitles(), (QStringList{"&File", "&Help"}));
}

TEST_F(SourceWindowTest, ALuSourceOpensInAnEditorViewWithTheLuMenu)
{
    SourceView& view = StartWith(Source("voice.lu", "[DEVICE]\r\n"));
    EXPECT_FALSE(view.IsAsmView());
    EXPECT_EQ(Frame().Menus().Installed(), 1522);
    QTest::keyClicks(&view, "; ");
    EXPECT_EQ(view.Core().Document().Line(0).text, "; [DEVICE]");
    EXPECT_TRUE(OpenedMenu("&Edit").contains("Toggle BoolMark"));
    EXPECT_EQ(Action(ID_TOGGLE_BOOKMARK)->shortcut(), QKeySequence("Ctrl+F2"));
    Choose("&Edit", ID_TOGGLE_BOOKMARK);
    EXPECT_NE(view.Core().Document().Line(0).flags & kLineBookmark, 0u);
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "source-window-lu"));
}

} // namespace
} // namespace shell::testing
