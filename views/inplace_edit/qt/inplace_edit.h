// CInPlaceEdit: a one-line edit box a view opens over one of its cells to
// edit a name or a value. It takes the focus; Enter, Tab, Escape or a key
// that ends the edit give the focus back to the view, and whichever way
// the focus goes, the box hands its text once to its callback and deletes
// itself. OpenCellEditor and CloseCellEditor are how the views use it.
#pragma once

#include <QLineEdit>

#include <functional>
#include <string>
#include <string_view>

namespace views {

class CInPlaceEdit : public QLineEdit {
public:
    // The text in code page 936 up to its first line end, and the key that
    // ended the edit (virtual_keys.h; 0 when the focus went elsewhere).
    using Done = std::function<void(const std::string& text, int lastKey)>;

    // Over `cell` of `parent`, showing `text` selected. `initialKey` is the
    // key that opened the box (cell_edit_keys.h); `options` CellEditOption.
    CInPlaceEdit(QWidget& parent, const QRect& cell, std::string_view text, int initialKey, int options, Done done);

    int LastKey() const { return lastKey_; }
    // Hands the text to the callback, unless that happened already, and goes.
    void EndEdit();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The edit ends with `key`: the focus goes back to the view.
    void Finish(int key);

    QString initial_;
    Done done_;
    int options_;
    bool exitOnNavigationKeys_;
    int lastKey_ = 0;
};

// The box of the name/value views over `cell` of `view` (its coordinates):
// fixed font, Up, Down, Left and Right edit, Page Up and Page Down end.
CInPlaceEdit* OpenCellEditor(QWidget& view, const QRect& cell, std::string_view text, CInPlaceEdit::Done done);
// Ends the box open over `view`, if any, with its text as it stands.
void CloseCellEditor(QWidget& view);

} // namespace views
