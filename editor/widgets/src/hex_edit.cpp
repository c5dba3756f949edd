#include "editor/hex_edit.h"

#include <QKeyEvent>

namespace editor {
namespace {

// What a typed character becomes: an upper-case hex digit, or nothing.
QChar HexDigitOf(QChar c)
{
    if (c.isDigit() && c.unicode() < 0x80)
        return c;
    const char16_t upper = c.toUpper().unicode();
    return upper >= u'A' && upper <= u'F' ? QChar(upper) : QChar();
}

// A key that types text, as opposed to a shortcut or a caret key.
bool TypesText(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers command = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (event.text().isEmpty() || (event.modifiers() & command))
        return false;
    for (QChar c : event.text())
        if (!c.isPrint())
            return false; // Backspace, Enter, Tab and Escape keep their jobs
    return true;
}

} // namespace

CHexEdit::CHexEdit(QWidget* parent) : QLineEdit(parent) {}

void CHexEdit::keyPressEvent(QKeyEvent* event)
{
    if (!TypesText(*event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QString digits;
    for (QChar c : event->text())
        if (QChar digit = HexDigitOf(c); !digit.isNull())
            digits += digit;
    if (digits.isEmpty()) {
        event->accept(); // dropped, and not passed to the dialog either
        return;
    }
    QKeyEvent filtered(event->type(), event->key(), event->modifiers(), digits, event->isAutoRepeat(),
                       static_cast<ushort>(event->count()));
    QLineEdit::keyPressEvent(&filtered);
    event->setAccepted(filtered.isAccepted());
}

} // namespace editor
