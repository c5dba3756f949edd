/*
 * Runs an edit box over a view's cell from its opening to its single report. Keys arrive first in
 * event(), which claims them from shortcuts and takes Tab, then in keyPressEvent(), which sorts
 * ending keys from editing ones. The endings meet in EndEdit(), reached directly, by a loss of
 * focus or through Finish(), which records the key first. The callback member doubles as the open
 * flag: once it is taken, further calls return at once.
 */
#include "inplace_edit.h"

#include "editor/code_page_936.h"
#include "inplace_edit/cell_edit_keys.h"
#include "line_views/debug_view_font.h"
#include "line_views/virtual_keys.h"
#include "line_views/virtual_key_map.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include <utility>

namespace views {

namespace {

const QString kCellEditorName = QStringLiteral("cell_editor");

// The keys the box acts on itself, before any shortcut of the frame.
bool IsBoxKey(const QKeyEvent& key)
{
    const int vk = VirtualKeyOf(key.key());
    // Alt combinations are left out, so one such as Alt+Left can still be a shortcut.
    return (vk == kVkTab || vk == kVkReturn || vk == kVkEscape || IsNavigationKey(vk)) &&
           !(key.modifiers() & Qt::AltModifier);
}

} // namespace

CInPlaceEdit::CInPlaceEdit(QWidget& parent, const QRect& cell, std::string_view text, int initialKey, int options,
                           Done done)
    : QLineEdit(&parent), initial_(editor::DecodeCodePage936(text)), done_(std::move(done)), options_(options),
      exitOnNavigationKeys_(initialKey != kNoInitialKey)
{
    setFrame(false);
    if (options & kEditFixedFont)
        setFont(DebugViewFont());
    setGeometry(cell);
    setText(initial_);
    selectAll();
    // Inserted over the selection just made, so the key replaces the old text: "abc" opened with
    // 'A' shows "A".
    if (IsInitialKeyTyped(initialKey))
        insert(QString(QChar(initialKey)));
    show();
    setFocus(Qt::OtherFocusReason);
}

bool CInPlaceEdit::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && IsBoxKey(*static_cast<QKeyEvent*>(event))) {
        // An accepted override makes Qt deliver the key to the box as an ordinary press instead of
        // firing a shortcut.
        event->accept();
        return true;
    }
    // Tab and Shift+Tab end the edit, before the focus chain takes them.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            Finish(kVkTab);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CInPlaceEdit::keyPressEvent(QKeyEvent* event)
{
    // Nothing reaches the view behind the box.
    event->accept();
    // Alt combinations that are no shortcut type nothing.
    if (event->modifiers() & Qt::AltModifier)
        return;
    const int vk = VirtualKeyOf(event->key());
    if (KeyEndsEdit(vk, options_, exitOnNavigationKeys_, event->modifiers() & Qt::ControlModifier)) {
        Finish(vk);
    } else if (vk == kVkReturn) {
        Finish(kVkReturn);
    } else if (vk == kVkEscape) {
        // Restored before Finish(), because EndEdit() reads the box's text for the callback.
        setText(initial_);
        Finish(kVkEscape);
    } else {
        QLineEdit::keyPressEvent(event);
        event->accept();
    }
}

void CInPlaceEdit::Finish(int key)
{
    // Stored before the focus moves: setFocus() can run focusOutEvent() and with it EndEdit() at
    // once, which passes lastKey_ on.
    lastKey_ = key;
    if (QWidget* view = parentWidget())
        view->setFocus(Qt::OtherFocusReason);
    // A view that cannot take the focus still ends the edit.
    EndEdit();
}

void CInPlaceEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // The box's own context menu is part of the edit.
    if (event->reason() != Qt::PopupFocusReason)
        EndEdit();
}

void CInPlaceEdit::EndEdit()
{
    if (!done_)
        return;
    // Emptied first, because moving the focus or hiding the box can lead back into this method;
    // the local copy is what gets called at the end.
    const Done done = std::exchange(done_, nullptr);
    const std::string text(FirstLineOf(editor::EncodeCodePage936(this->text())));
    // The box stays a child of the view until its deferred deletion; without the name
    // CloseCellEditor() no longer finds it.
    setObjectName(QString());
    if (hasFocus() && parentWidget())
        parentWidget()->setFocus(Qt::OtherFocusReason);
    hide();
    // Deferred, since one of the box's own event handlers may still be running.
    deleteLater();
    done(text, lastKey_);
}

CInPlaceEdit* OpenCellEditor(QWidget& view, const QRect& cell, std::string_view text, CInPlaceEdit::Done done)
{
    // kVkReturn is not typed but differs from kNoInitialKey, so the page keys end this edit
    // without Ctrl.
    auto* box = new CInPlaceEdit(view, cell, text, kVkReturn, kEditFixedFont, std::move(done));
    box->setObjectName(kCellEditorName);
    return box;
}

void CloseCellEditor(QWidget& view)
{
    if (auto* box = view.findChild<CInPlaceEdit*>(kCellEditorName, Qt::FindDirectChildrenOnly))
        box->EndEdit();
}

} // namespace views
