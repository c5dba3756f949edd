/*
 * Drives drag and drop on editor views with synthetic events: an enter and a drop play a source
 * elsewhere, while a press and a move make the view start a drag of its own. In the second case
 * the view's QDrag goes to the lambda of a ScopedDragRunner, which drops the mime data somewhere
 * and returns the resulting action. The runner therefore has to exist before DragSelection is
 * called. Texts, selection and undo state are compared afterwards.
 */
#include "view_window.h"

#include "editor/view_command_ids.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>

namespace editor::testing {
namespace {

// Drops `data` on a view at a cell as a user dragging from elsewhere would.
Qt::DropAction DropOn(EditView& view, const QMimeData& data, CellPosition at, Qt::KeyboardModifiers modifiers = {})
{
    const QPointF point = view.PointOf(at);
    QDragEnterEvent enter(point.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(view.viewport(), &enter);
    // Qt delivers a drop only where the enter was accepted, so a refused enter ends the attempt
    // here.
    if (!enter.isAccepted())
        return Qt::IgnoreAction;
    QDropEvent drop(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(view.viewport(), &drop);
    // The event carries a proposed action even when nobody takes it, so acceptance has to be
    // checked first.
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

// Presses in the selection and moves the pointer: the view starts its drag.
void DragSelection(ViewWindow& window, CellPosition from)
{
    const QPoint start = window.At(from);
    QTest::mousePress(window.Viewport(), Qt::LeftButton, {}, start);
    // In a move event the held button belongs in buttons(), while button() is NoButton. The 20
    // pixels exceed Qt's default start drag distance of 10.
    QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(20, 0)), window.Viewport()->mapToGlobal(QPointF(start + QPoint(20, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.Viewport(), &move);
}

TEST(EditViewTransferTest, TextDroppedFromAnotherWidgetIsInsertedSelected)
{
    ViewWindow window("abc\r\ndef");
    QMimeData data;
    data.setText("DROP");
    EXPECT_EQ(DropOn(window.view, data, {1, 1}), Qt::MoveAction);
    EXPECT_EQ(window.Texts(), (Lines{"abc", "dDROPef"}));
    EXPECT_EQ(window.view.Core().Buffer().SelectedText(), "DROP");
    EXPECT_EQ(DropOn(window.view, data, {0, 0}, Qt::ControlModifier), Qt::CopyAction);

    QMimeData lines;
    lines.setText("1\n2");
    // The first line is now "DROPabc", so column 7 is its end: "1" joins it and "2" becomes a line
    // of its own.
    DropOn(window.view, lines, {0, 7});
    EXPECT_EQ(window.Texts(), (Lines{"DROPabc1", "2", "dDROPef"}));
}

TEST(EditViewTransferTest, DataWithoutTextIsRefused)
{
    ViewWindow window("abc");
    QMimeData data;
    data.setData("application/octet-stream", "xyz");
    EXPECT_EQ(DropOn(window.view, data, {0, 1}), Qt::IgnoreAction);
    // This time the data does carry text, so only the view being read-only can cause the refusal.
    window.view.Core().SetEditable(false);
    QMimeData text;
    text.setText("t");
    EXPECT_EQ(DropOn(window.view, text, {0, 1}), Qt::IgnoreAction);
    EXPECT_EQ(window.Texts(), Lines{"abc"});
}

TEST(EditViewTransferTest, ABlockMovedWithinTheViewIsOneStep)
{
    ViewWindow window("one two three");
    window.view.Core().Buffer().SetSelection({0, 0}, {0, 4});
    ScopedDragRunner runner([&](QDrag& drag) {
        // Inside the dragged text nothing drops; at the end of the line it moves.
        EXPECT_EQ(DropOn(window.view, *drag.mimeData(), {0, 2}), Qt::IgnoreAction);
        // Column 13 counts the text before the move; once the four dragged characters are gone,
        // "one " starts at column 9.
        return DropOn(window.view, *drag.mimeData(), {0, 13});
    });
    DragSelection(window, {0, 1});
    EXPECT_EQ(window.Texts(), Lines{"two threeone "});
    EXPECT_EQ(window.view.Core().Buffer().SelectedText(), "one ");
    EXPECT_TRUE(window.view.OnCommand(ID_EDIT_UNDO));
    EXPECT_EQ(window.Texts(), Lines{"one two three"});
    EXPECT_FALSE(window.document.CanUndo());
}

TEST(EditViewTransferTest, AMoveToAnotherWindowRemovesTheTextAsOneStep)
{
    ViewWindow source("keep MOVED rest");
    ViewWindow target("x");
    source.view.Core().Buffer().SetSelection({0, 5}, {0, 11});
    ScopedDragRunner runner([&](QDrag& drag) { return DropOn(target.view, *drag.mimeData(), {0, 1}); });
    // Constructing the target activated its window last, so the source needs the focus back before
    // the press.
    source.Focus();
    DragSelection(source, {0, 6});
    EXPECT_EQ(target.Texts(), Lines{"xMOVED "});
    EXPECT_EQ(source.Texts(), Lines{"keep rest"});
    source.Focus();
    source.view.OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(source.Texts(), Lines{"keep MOVED rest"});
    EXPECT_FALSE(source.document.CanUndo());

    // A copy (Ctrl held) leaves the source alone; a refused drag only clears the selection.
    source.view.Core().Buffer().SetSelection({0, 0}, {0, 4});
    ScopedDragRunner copy([&](QDrag& drag) { return DropOn(target.view, *drag.mimeData(), {0, 0}, Qt::ControlModifier); });
    DragSelection(source, {0, 1});
    EXPECT_EQ(source.Texts(), Lines{"keep MOVED rest"});
    ScopedDragRunner refused([](QDrag&) { return Qt::IgnoreAction; });
    DragSelection(source, {0, 1});
    EXPECT_FALSE(source.view.Core().Buffer().HasSelection());
    EXPECT_EQ(source.Texts(), Lines{"keep MOVED rest"});
}

} // namespace
} // namespace editor::testing
