// A one-line edit field for hexadecimal addresses, lengths and values, as
// the dialogs that take them use: typed characters other than the digits
// 0-9, A-F and a-f are dropped, lower-case letters go in as upper case.
// Shortcuts (Ctrl+V and the like) and the caret keys are not filtered.
#pragma once

#include <QLineEdit>

namespace editor {

class CHexEdit : public QLineEdit {
public:
    explicit CHexEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace editor
