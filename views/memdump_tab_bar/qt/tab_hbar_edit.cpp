/*
 * Turns key presses in the cell editor into edits of a plain text, anchor and caret, using the
 * functions of hex_cell_edit.h. The result goes back into the line edit, and the bar is told to
 * apply it when the outcome says so. Cursor keys and focus loss are passed to the bar.
 */
#include "tab_hbar_edit.h"

#include "memdump_tab_bar/hex_cell_edit.h"
#include "tab_hbar.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QKeyEvent>

#include <optional>

namespace views {

CTabHBarEdit::CTabHBarEdit(CTabHBar& bar, QWidget* parent) : QLineEdit(parent), bar_(bar)
{
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setFrame(false);
}

bool CTabHBarEdit::event(QEvent* event)
{
    // Tab and Shift+Tab move the cursor instead of the focus.
    if (event->type() == QEvent::KeyPress) {
        // Caught here because QWidget::event uses Tab for focus changes before keyPressEvent would
        // see it.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            bar_.MoveCursor(key == Qt::Key_Tab ? kCursorRight : kCursorLeft);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CTabHBarEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    HexEditText edit{text().toStdString(), cursorPosition(), cursorPosition()};
    if (hasSelectedText()) {
        const int start = selectionStart();
        const int end = start + static_cast<int>(selectedText().size());
        // The anchor is the selection's other end: digits 1 to 3 selected with the caret at 1 give
        // anchor 3.
        edit.anchor = cursorPosition() == start ? end : start;
    }
    std::optional<HexEditOutcome> outcome;
    if (event->matches(QKeySequence::Paste)) {
        outcome = PasteHex(edit, QApplication::clipboard()->text().toStdString(), width_);
    } else if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        bar_.MoveCursor(event->key() == Qt::Key_Up ? kCursorUp : kCursorDown);
        return;
    } else if (event->key() == Qt::Key_Delete) {
        outcome = DeleteHexDigit(edit, width_);
    } else if (event->text().size() == 1 && event->text()[0].isPrint()) {
        const auto digit = HexEditDigit(event->text()[0].toLatin1(), event->modifiers() & Qt::ShiftModifier);
        if (!digit)
            return;
        outcome = TypeHexDigit(edit, *digit, width_);
    }
    // Keys not handled above, such as Left, Home or Backspace, keep their QLineEdit behaviour.
    if (!outcome) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (*outcome == HexEditOutcome::kRefused)
        return;
    // The text is set before ApplyCellEdit, which reads it back from this edit.
    setText(QString::fromStdString(edit.text));
    setCursorPosition(edit.caret);
    if (*outcome == HexEditOutcome::kApplyEdit)
        bar_.ApplyCellEdit();
}

void CTabHBarEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    bar_.EditLostFocus(QApplication::focusWidget());
}

} // namespace views
