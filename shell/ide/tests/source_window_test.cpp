// The source windows of the program: the editor's view in the assembly and
// Lu templates, driven by keys and menus as a user would.
#include "ide_fixture.h"

#include "ide/source_windows/source_view.h"

#include "commands/command_ids.h"
#include "dialogs/file_prompts.h"
#include "editor/cell_font.h"
#include "editor/cmedit_doc.h"
#include "editor/edit_line.h"
#include "editor/view_command_ids.h"
#include "settings/recent_file_list.h"

#include <QClipboard>
#include <QFontInfo>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QStatusBar>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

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
    EXPECT_EQ(QApplication::clipboard()->text(), "line0\nline1\nline2") << "other programs read LF";

    // A margin click selects the line; Cut takes it out and Paste puts it
    // back at the top.
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(2, view.PointOf({1, 0}).y()));
    Choose("&Edit", ID_EDIT_CUT);
    EXPECT_EQ(QApplication::clipboard()->text(), "line1\n");
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    Choose("&Edit", ID_EDIT_PASTE);
    const auto lines = [&] {
        std::vector<std::string> texts;
        for (int i = 0; i < view.Core().Document().LineCount(); ++i)
            texts.emplace_back(view.Core().Document().Line(i).text);
        return texts;
    };
    EXPECT_EQ(lines(), (std::vector<std::string>{"line1", "line0", "line2"}));
    Choose("&Edit", ID_EDIT_UNDO);
    Choose("&Edit", ID_EDIT_UNDO);
    EXPECT_EQ(lines(), (std::vector<std::string>{"line0", "line1", "line2"}));
    EXPECT_EQ(SubWindowTitle(), "lines.asm");

    // Three lines with LF alone, as another program hands them over.
    QApplication::clipboard()->setText("a\nb\nc");
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    Choose("&Edit", ID_EDIT_PASTE);
    EXPECT_EQ(lines(), (std::vector<std::string>{"a", "b", "cline0", "line1", "line2"}));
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

// The status bar's caret pane shows a three-digit column in full.
TEST_F(SourceWindowTest, TheCaretPaneHoldsAThreeDigitColumn)
{
    SourceView& view = StartWith(Source("wide.asm", ";" + std::string(130, 'x') + "\r\n"));
    for (int i = 0; i < 122; ++i)
        QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(Frame().Panes().Text(StatusPanes::kCaret), " Ln       1, Col 123 ");
    const QLabel* pane = nullptr;
    for (const QLabel* label : Frame().statusBar()->findChildren<QLabel*>())
        if (label->text() == Frame().Panes().Text(StatusPanes::kCaret))
            pane = label;
    ASSERT_NE(pane, nullptr);
    EXPECT_LE(pane->fontMetrics().horizontalAdvance(pane->text()), pane->contentsRect().width());
    EXPECT_TRUE(testsupport::SaveScreenshot(*Frame().statusBar(), "status-bar-column-123"));
}

// An underscore, below the baseline, stays in its own line: the next line's
// background does not cover it in the program's cell height.
TEST_F(SourceWindowTest, AnUnderscoreStaysInItsOwnLine)
{
    SourceView& view = StartWith(Source("under.asm", "A__B\r\nx\r\n"));
    const QImage shot = view.viewport()->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
    const editor::CMEditView& core = view.Core();
    const QRect cells(core.XOfColumn(1), core.YOfLine(0), 2 * core.CharWidth(), core.LineHeight());
    bool inked = false;
    for (int y = cells.top(); y <= cells.bottom(); ++y)
        for (int x = cells.left(); x <= cells.right(); ++x)
            inked = inked || qGray(shot.pixel(x, y)) < 192;
    EXPECT_TRUE(inked);
}

// The editor draws in a smooth fixed-pitch font in which 5 and S, 0 and O
// differ plainly at the default size.
TEST_F(SourceWindowTest, TheEditorFontIsSmoothAndTellsFiveFromSAndZeroFromO)
{
    SourceView& view = StartWith(Source("chip.asm", "5S0O TQ40K12S\r\n"));
    const QImage shot = view.viewport()->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
    const editor::CMEditView& core = view.Core();
    const auto cell = [&](int column) {
        return shot.copy(core.XOfColumn(column), core.YOfLine(0), core.CharWidth(), core.LineHeight());
    };
    const auto differing = [](const QImage& a, const QImage& b) {
        int count = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                count += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 48;
        return count;
    };
    const auto greys = [](const QImage& glyph) {
        int count = 0;
        for (int y = 0; y < glyph.height(); ++y)
            for (int x = 0; x < glyph.width(); ++x)
                count += qGray(glyph.pixel(x, y)) > 40 && qGray(glyph.pixel(x, y)) < 215;
        return count;
    };
    // The darkest pixel around the middle of the O's ink: a zero is marked
    // there, the O is empty.
    const QImage zero = cell(2);
    const QImage letterO = cell(3);
    QRect ink;
    for (int y = 0; y < letterO.height(); ++y)
        for (int x = 0; x < letterO.width(); ++x)
            if (qGray(letterO.pixel(x, y)) < 160)
                ink |= QRect(x, y, 1, 1);
    const auto darkestInMiddle = [&ink](const QImage& glyph) {
        int darkest = 255;
        for (int y = ink.center().y() - 1; y <= ink.center().y() + 1; ++y)
            for (int x = ink.center().x() - 1; x <= ink.center().x() + 1; ++x)
                darkest = std::min(darkest, qGray(glyph.pixel(x, y)));
        return darkest;
    };
    EXPECT_GT(greys(cell(0)), 0) << "anti-aliased";
    EXPECT_GE(differing(cell(0), cell(1)), 20) << "5 and S";
    EXPECT_LT(darkestInMiddle(zero), 160) << "a marked zero";
    EXPECT_GT(darkestInMiddle(letterO), 200) << "an empty O";
    EXPECT_TRUE(QFontInfo(editor::EditorFont()).fixedPitch());
    EXPECT_TRUE(testsupport::SaveScreenshot(view, "editor-font"));
}

// A new file keeps its name: typing marks it, and Ctrl+S proposes it with
// the template's extension in the folder the user chose a file from last.
TEST_F(SourceWindowTest, ANewFileKeepsItsNameAndIsSavedUnderIt)
{
    const std::string opened = Source("opened.asm");
    Start();
    SetFileDialogRunner([&](const FileDialogRequest&) { return std::optional<std::string>(opened); });
    Frame().Registry().UpdateAll();
    Action(ID_FILE_OPEN)->trigger();
    ASSERT_NE(Active(), nullptr);
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    WhenDialogShows<QInputDialog>([](QInputDialog& dialog) {
        dialog.setTextValue("VARLO");
        dialog.accept();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(RunUntil([&] { return Active() && Active()->Document().PathName().empty(); }));
    EXPECT_EQ(SubWindowTitle(), "VARLO1");
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    View().setFocus();
    QTest::keyClick(&View(), Qt::Key_X);
    EXPECT_EQ(SubWindowTitle(), "VARLO1 *");

    FileDialogRequest asked;
    const std::string saved = (sourceFolder / "VARLO1.asm").string();
    SetFileDialogRunner([&](const FileDialogRequest& request) {
        asked = request;
        return std::optional<std::string>(saved);
    });
    QTest::keyClick(&View(), Qt::Key_S, Qt::ControlModifier);
    SetFileDialogRunner({});
    EXPECT_EQ(asked.fileName, "VARLO1.asm");
    EXPECT_EQ(asked.initialFolder, sourceFolder.Path().string());
    EXPECT_EQ(ReadText(saved), "x");
    EXPECT_EQ(SubWindowTitle(), "VARLO1.asm");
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
    // The menu bar follows on a later event (late in a slow build).
    EXPECT_TRUE(RunUntil([&] { return MenuTitles() == QStringList{"&File", "&Help"}; })) << MenuTitles().join('|').toStdString();
}

// Another program changed the file since it was opened: Ctrl+S asks, and No
// leaves that program's text on disk and the window modified.
TEST_F(SourceWindowTest, SavingOverAnOutsideChangeAsksFirst)
{
    const std::string path = Source("a.asm", "nop\r\n");
    SourceView& view = StartWith(path);
    const auto opened = fs::last_write_time(path);
    { std::ofstream(path, std::ios::binary) << "; theirs\r\n"; }
    fs::last_write_time(path, opened + std::chrono::seconds(2));
    QTest::keyClicks(&view, "x");
    messages->QueueAnswer(platform::kAnswerNo);
    QTest::keyClick(&view, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{path + " has been changed outside the editor. Overwrite it?"});
    EXPECT_EQ(ReadText(path), "; theirs\r\n");
    EXPECT_EQ(SubWindowTitle(), "a.asm *");

    messages->QueueAnswer(platform::kAnswerYes);
    QTest::keyClick(&view, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadText(path), "xnop");
    EXPECT_EQ(SubWindowTitle(), "a.asm");
}

// A UTF-8 source shows and edits as UTF-8: whole characters under the keys,
// the other lines' bytes as they were, the encoding in the status bar.
TEST_F(SourceWindowTest, AUtf8SourceIsEditedByWholeCharacters)
{
    const std::string path = Source("umlaut.asm", "; gr\xC3\xBC\xC3\x9F" "e\r\n\tmov a,#1 ; \xE4\xB8\xAD\xE6\x96\x87\r\n");
    SourceView& view = StartWith(path);
    App().OnIdle();
    EXPECT_EQ(Frame().Panes().Text(StatusPanes::kEncoding), "UTF-8");
    EXPECT_EQ(view.Core().DisplayColumn(0, static_cast<int>(view.Core().Document().LineText(0).size())), 7);
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "source-window-utf8"));

    // Home, then right over "; gr" and "ü": the caret stands after "ü".
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(view.Core().Buffer().Caret(), (TextPosition{0, 6}));
    EXPECT_EQ(view.Core().Caret(), (CellPosition{0, 5}));
    QTest::keyClick(&view, Qt::Key_Backspace);
    QTest::keyClick(&view, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadText(path), "; gr\xC3\x9F" "e\r\n\tmov a,#1 ; \xE4\xB8\xAD\xE6\x96\x87");

    // A double-click takes the run of wide characters whole; typing goes in as UTF-8.
    view.Apply([](CMEditView& core) { core.PlaceCaret({1, 0}); });
    const QPoint wide = view.PointOf({1, 22});
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, wide);
    EXPECT_EQ(view.Core().Buffer().SelectedText(), "\xE4\xB8\xAD\xE6\x96\x87");
    QTest::sendKeyEvent(QTest::Click, &view, Qt::Key_Adiaeresis, QString::fromUtf8("ä"), Qt::NoModifier);
    EXPECT_EQ(view.Core().Document().Line(1).text, "\tmov a,#1 ; \xC3\xA4");

    // A code page 936 source keeps its encoding.
    const std::string other = Source("gbk.asm", "; \xD6\xD0\xCE\xC4\r\n");
    App().OpenDocumentFile(other);
    App().OnIdle();
    EXPECT_EQ(Frame().Panes().Text(StatusPanes::kEncoding), "CP936");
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
