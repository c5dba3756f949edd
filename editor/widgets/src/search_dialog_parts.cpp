/*
 * Builds labelled fields and check boxes for search dialogs and keeps such a dialog from covering
 * the match. MoveDialogOffMatch compares the dialog's frame with the selected match in global
 * pixels. If they overlap, it first tries to scroll the view, and moves the dialog itself only
 * when no scroll position works.
 */
#include "editor/search_dialog_parts.h"

#include "editor/edit_view.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <utility>

namespace editor {

QLabel* FieldLabel(QWidget& dialog, const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, &dialog);
    label->setBuddy(buddy);
    return label;
}

QCheckBox* CheckBox(QWidget& dialog, const QString& text, bool checked)
{
    auto* box = new QCheckBox(text, &dialog);
    box->setChecked(checked);
    return box;
}

namespace {

// The selected match in global pixels.
QRect MatchRect(EditView& view)
{
    const CMEditView& core = view.Core();
    TextPosition start = core.Buffer().Anchor();
    TextPosition end = core.Buffer().Caret();
    // After a backward selection the caret lies before the anchor.
    if (end < start)
        std::swap(start, end);
    // The arithmetic takes PointOf as the middle of a cell, so half a cell is subtracted to reach
    // its edges.
    const int half = core.CharWidth() / 2;
    const QPoint left = view.PointOf({start.line, core.DisplayColumn(start.line, start.column)});
    const QPoint right = view.PointOf({end.line, core.DisplayColumn(end.line, end.column)});
    // Only the row of the start is covered, even if the match runs on; max keeps the width
    // positive when the end column is further left. With a line height of 17 the rows run from y -
    // 8 to y + 8.
    const QRect local(QPoint(left.x() - half, left.y() - core.LineHeight() / 2),
                      QPoint(std::max(left.x(), right.x()) - half, left.y() + (core.LineHeight() + 1) / 2 - 1));
    return QRect(view.viewport()->mapToGlobal(local.topLeft()), local.size());
}

// Scrolls the view by whole columns or lines so that the match clears the
// dialog and stays inside the text area; else puts the scrolling back.
bool ScrollMatchOffDialog(const QRect& dialog, EditView& view)
{
    const CMEditView& core = view.Core();
    const QRect match = MatchRect(view);
    const int cw = std::max(core.CharWidth(), 1);
    const int lh = std::max(core.LineHeight(), 1);
    // Rounds up to whole units: 17 pixels at 8 per column give 3 columns. Nothing to clear gives
    // 0.
    const auto steps = [](int pixels, int unit) { return pixels <= 0 ? 0 : (pixels + unit - 1) / unit; };
    const QRect area = QRect(view.viewport()->mapToGlobal(QPoint(core.MarginWidth(), 0)),
                             view.viewport()->size() - QSize(core.MarginWidth(), 0));
    // Taken before any scrolling, since core changes with each try: they are the base of all four
    // tries and the position to go back to.
    const int firstColumn = core.FirstColumn();
    const int firstLine = core.FirstLine();
    // Right of the dialog, left of it, just above it, just below it.
    const std::pair<int, int> tries[] = {
        {firstColumn - steps(dialog.right() + 1 - match.left(), cw), firstLine},
        {firstColumn + steps(match.right() + 1 - dialog.left(), cw), firstLine},
        {firstColumn, firstLine + steps(match.bottom() + 1 - dialog.top(), lh)},
        {firstColumn, firstLine - steps(dialog.bottom() + 1 - match.top(), lh)},
    };
    for (const auto& tried : tries) {
        const int column = tried.first;
        const int line = tried.second;
        if (column < 0 || column > kLastFirstColumn || line < 0)
            continue;
        view.Apply([column, line](CMEditView& edit) {
            edit.HScroll(kSetPosition, column);
            edit.VScroll(kSetPosition, line);
        });
        const QRect moved = MatchRect(view);
        // The position is read back, so a try that the view did not take in full does not count.
        if (core.FirstColumn() == column && core.FirstLine() == line && area.contains(moved) &&
            !moved.intersects(dialog))
            return true;
    }
    view.Apply([firstColumn, firstLine](CMEditView& edit) {
        edit.HScroll(kSetPosition, firstColumn);
        edit.VScroll(kSetPosition, firstLine);
    });
    return false;
}

} // namespace

void MoveDialogOffMatch(QDialog& dialog, EditView& view)
{
    const QRect match = MatchRect(view);
    // The order matters: the view scrolls only if the dialog is in the way, and the dialog moves
    // only if scrolling failed.
    if (!dialog.frameGeometry().intersects(match) || ScrollMatchOffDialog(dialog.frameGeometry(), view) ||
        !dialog.screen())
        return;
    const QRect screen = dialog.screen()->availableGeometry();
    const int captions = 2 * dialog.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // The dialog goes to the half of the screen without the match. On a screen from 0 to 1079, a
    // match at 700 sends it to the top; one at 300 sends a dialog 200 high, with title bars of 24,
    // to 1079 - 48 - 200 = 831.
    const int y = match.center().y() > screen.center().y()
                      ? screen.top()
                      : screen.bottom() - captions - dialog.frameGeometry().height();
    dialog.move(dialog.x(), y);
}

} // namespace editor
