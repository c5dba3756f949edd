#include "view_window.h"

#include "editor/clipboard_text.h"
#include "editor/undo_ring.h"
#include "editor/view_command_ids.h"

#include <QAction>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QWheelEvent>

namespace editor::testing {
namespace {

TEST(EditViewTest, TypingAndUndoFollowTheTitle)
{
    ViewWindow window("mov a\r\n");
    EXPECT_EQ(window.view.windowTitle(), "t.asm");
    QTest::keyClicks(&window.view, "x");
    EXPECT_EQ(window.Texts(), Lines{"xmov a"});
    EXPECT_EQ(window.view.windowTitle(), "t.asm *");
    // Undoing back to the opened text also clears the title's star, and redoing sets it again, so
    // the mark follows the undo position and not merely the last edit.
    QTest::keyClick(&window.view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window.Texts(), Lines{"mov a"});
    EXPECT_EQ(window.view.windowTitle(), "t.asm");
    QTest::keyClick(&window.view, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(window.view.windowTitle(), "t.asm *");
}

TEST(EditViewTest, TheViewTakesItsKeysBeforeTheFramesShortcuts)
{
    ViewWindow window("abc");
    QAction frameUndo;
    frameUndo.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction frameSave;
    frameSave.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // Qt offers a key to matching shortcuts before the widget sees it as a key press. With both
    // actions on the view, Ctrl+Z reaches the text only if the view claims it first.
    for (QAction* action : {&frameUndo, &frameSave})
        window.view.addAction(action);
    int undone = 0;
    int saved = 0;
    QObject::connect(&frameUndo, &QAction::triggered, [&] { ++undone; });
    QObject::connect(&frameSave, &QAction::triggered, [&] { ++saved; });

    QTest::keyClicks(&window.view, "xy");
    QTest::keyClick(&window.view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window.Texts(), Lines{"abc"}); // one undo step, by the view
    EXPECT_EQ(undone, 0);
    QTest::keyClick(&window.view, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saved, 1); // not the view's
    EXPECT_EQ(window.Texts(), Lines{"abc"});
}

TEST(EditViewTest, KeysMoveTheCaretAndReportIt)
{
    ViewWindow window("    mov a\r\nmov  a,#5");
    window.view.Core().PlaceCaret({0, 6});
    std::vector<int> columns;
    // Home goes to the first non-blank column, 4, and from there to 0 and back again.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(&window.view, Qt::Key_Home);
        columns.push_back(window.view.Core().Caret().column);
    }
    EXPECT_EQ(columns, (std::vector<int>{4, 0, 4}));
    QTest::keyClick(&window.view, Qt::Key_Down);
    // Down keeps column 4, a blank in the second line, and Ctrl+Right then goes on to the a in
    // column 5.
    QTest::keyClick(&window.view, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(window.view.Core().Caret(), (CellPosition{1, 5}));
    EXPECT_EQ(window.frame.caretPositions.back(), (CellPosition{1, 5}));

    // Tab is typed, Shift+Tab goes back a tab stop.
    QTest::keyClick(&window.view, Qt::Key_Tab);
    EXPECT_EQ(window.Texts()[1], "mov  \ta,#5");
    // Tab stops are 8 apart: the tab typed at column 5 ends at 8, and Shift+Tab goes back from 8
    // to 0.
    EXPECT_EQ(window.view.Core().Caret(), (CellPosition{1, 8}));
    QTest::keyClick(&window.view, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(window.view.Core().Caret(), (CellPosition{1, 0}));
    // Neither key may be used up by Qt's moving of the focus between widgets.
    EXPECT_TRUE(window.view.hasFocus());
}

TEST(EditViewTest, AMarginClickCopiesTheWholeLine)
{
    ViewWindow window(NumberedLines(10));
    // An x of 1 lies in the margin; only the row is taken from the text position. The copy
    // includes the line break.
    window.Click(QPoint(1, window.At({3, 0}).y()));
    QTest::keyClick(&window.view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "line3\n");
    EXPECT_TRUE(window.view.CommandEnabled(ID_EDIT_COPY).value());
    // A click in the text drops the selection, and with it the copy command.
    window.Click(window.At({5, 2}));
    EXPECT_FALSE(window.view.CommandEnabled(ID_EDIT_COPY).value());
}

TEST(EditViewTest, ADoubleClickSelectsAWord)
{
    ViewWindow window("  mov [ptr_1],a");
    // Column 8 is the t of ptr_1. Brackets and underscore count as part of the word, the comma
    // does not.
    QTest::mouseDClick(window.Viewport(), Qt::LeftButton, {}, window.At({0, 8}));
    EXPECT_EQ(window.view.Core().Buffer().SelectedText(), "[ptr_1]");
}

TEST(EditViewTest, HoldingTheButtonAboveTheViewScrollsUp)
{
    ViewWindow window(NumberedLines(200));
    window.view.Core().VScroll(kSetPosition, 100);
    QTest::mousePress(window.Viewport(), Qt::LeftButton, {}, window.At({102, 1}));
    // The event is built by hand to give a point 40 pixels above the viewport with the left button
    // still held.
    QMouseEvent move(QEvent::MouseMove, QPointF(window.At({102, 1}).x(), -40), window.Viewport()->mapToGlobal(QPointF(0, -40)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.Viewport(), &move);
    // No more mouse events follow, so the view has to go on scrolling by itself while the event
    // loop runs.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.view.Core().FirstLine() <= 97; }, 2000));
    QTest::mouseRelease(window.Viewport(), Qt::LeftButton, {}, QPoint(window.At({0, 1}).x(), 2));
    const int first = window.view.Core().FirstLine();
    // Time for a scroll still running to show itself: the first line must not change any more.
    QTest::qWait(100);
    EXPECT_EQ(window.view.Core().FirstLine(), first); // stopped with the button
    EXPECT_TRUE(window.view.Core().Buffer().HasSelection());
    EXPECT_EQ(window.view.verticalScrollBar()->value(), first);
}

TEST(EditViewTest, AWheelNotchScrollsTheSystemsLines)
{
    ViewWindow window(NumberedLines(200));
    // A delta of 120 is one wheel notch; a negative one scrolls towards the end of the text.
    auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(QPointF(50, 50), window.Viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(window.Viewport(), &event);
    };
    wheel(-120, Qt::NoModifier);
    EXPECT_EQ(window.view.Core().FirstLine(), QApplication::wheelScrollLines());
    // With Ctrl held the notch must not scroll, so the first line stays where the previous notch
    // left it.
    wheel(-120, Qt::ControlModifier);
    EXPECT_EQ(window.view.Core().FirstLine(), QApplication::wheelScrollLines());
    wheel(120, Qt::NoModifier);
    EXPECT_EQ(window.view.Core().FirstLine(), 0);
}

TEST(EditViewTest, PasteReplacesTheSelectionAndTurnsLineFeedsIntoBreaks)
{
    ViewWindow window("xy");
    QGuiApplication::clipboard()->setText("Q");
    window.view.Core().SelectAll();
    QTest::keyClick(&window.view, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window.Texts(), Lines{"Q"});
    // A single undo brings back the replaced text, so removing the selection and inserting count
    // as one step.
    EXPECT_TRUE(window.view.OnCommand(ID_EDIT_UNDO));
    EXPECT_EQ(window.Texts(), Lines{"xy"});

    QGuiApplication::clipboard()->setText("a\nb");
    window.view.Core().PlaceCaret({0, 1});
    // The line feed splits the line at the caret: x gets the a, and b goes before the y.
    QTest::keyClick(&window.view, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(window.Texts(), (Lines{"xa", "by"}));

    // With no text to paste, the command is both shown as disabled and refused when sent anyway.
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(window.view.CommandEnabled(ID_EDIT_PASTE).value());
    EXPECT_FALSE(window.view.OnCommand(ID_EDIT_PASTE));
}

TEST(EditViewTest, CutTakesTheSelectionAsOneStep)
{
    ViewWindow window("hello world");
    // The end column is not included: columns 0 to 5 are the word and its blank.
    window.view.Core().Buffer().SetSelection({0, 0}, {0, 6});
    QTest::keyClick(&window.view, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(window.Texts(), Lines{"world"});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "hello ");
    window.view.OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(window.Texts(), Lines{"hello world"});
}

TEST(EditViewTest, AnInputMethodCommitIsTypedByteByByte)
{
    ViewWindow window("ab");
    window.view.Core().PlaceCaret({0, 1});
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("中"));
    QApplication::sendEvent(&window.view, &commit);
    // One committed character becomes the two bytes D6 D0, which moves the caret from column 1 to
    // 3. The literal is split so that the b is not read as a hex digit.
    EXPECT_EQ(window.Texts(), Lines{"a\xD6\xD0" "b"});
    EXPECT_EQ(window.view.Core().Caret(), (CellPosition{0, 3}));
    // One record of a double-byte character.
    ASSERT_NE(window.document.ExtendableUndoRecord(), nullptr);
    EXPECT_EQ(window.document.ExtendableUndoRecord()->kind, kUndoDoubleByte);
    // One undo must remove both bytes and leave nothing to undo; otherwise half a character could
    // remain.
    window.view.OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(window.Texts(), Lines{"ab"});
    EXPECT_FALSE(window.document.CanUndo());
}

TEST(EditViewTest, CtrlF4ClosesTheSubWindow)
{
    platform::TemporaryFolder folder;
    DocumentSet set;
    CMEditDoc document(set);
    ASSERT_TRUE(document.OnOpenDocument(folder.Write("a.asm", "x").string()));
    ViewEnvironment environment(BuildKeywordHash(), FixedFontCell());
    // Declared after the document and the environment, so the area is destroyed first and takes a
    // view it still holds with it while both exist.
    QMdiArea area;
    auto* view = new EditView(document, environment);
    QMdiSubWindow* frame = area.addSubWindow(view);
    // Closing then deletes the sub-window, which is what empties the list checked at the end.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    area.resize(400, 300);
    area.show();
    frame->show();
    view->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    EXPECT_EQ(frame->windowTitle(), "a.asm");
    QTest::keyClick(view, Qt::Key_F4, Qt::ControlModifier);
    // The deletion happens in the event loop, so the test waits for it and does not use view or
    // frame afterwards.
    EXPECT_TRUE(QTest::qWaitFor([&] { return area.subWindowList().isEmpty(); }));
}

TEST(EditViewTest, TheFramesCommandsGoToTheFrame)
{
    ViewWindow window("abc");
    QTest::keyClick(&window.view, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(&window.view, Qt::Key_Tab, Qt::ControlModifier);
    // The view handles neither key itself: both arrive at the frame as command numbers, in the
    // order typed.
    EXPECT_EQ(window.frame.commands, (std::vector<int>{ID_EDIT_FIND, ID_NEXT_WINDOW}));
}

TEST(EditViewTest, TheTipShowsBelowTheWordUnderThePointer)
{
    ViewWindow window("  mov count,a");
    window.debugger.tip = "RAM count (0010) => 05";
    // Column 8 is inside count, which covers columns 6 to 10.
    QTest::mouseMove(window.Viewport(), window.At({0, 8}));
    ASSERT_EQ(window.frame.tips.size(), 1u);
    EXPECT_EQ(window.frame.tips[0].text, "RAM count (0010) => 05");
    // The tip is placed at the end of the word, column 11, and one and a half lines down: with a
    // line height of 16, at y = 24.
    const QPoint below = window.Viewport()->mapToGlobal(
        QPoint(window.view.Core().XOfColumn(11), window.view.Core().LineHeight() * 3 / 2));
    EXPECT_EQ(QPoint(window.frame.tips[0].x, window.frame.tips[0].y), below);
    // A key press takes the tip away again, with exactly one call to the frame.
    QTest::keyClick(&window.view, Qt::Key_Right);
    EXPECT_EQ(window.frame.hidden, 1);
}

} // namespace
} // namespace editor::testing
