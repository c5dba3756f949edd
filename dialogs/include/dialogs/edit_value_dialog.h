// The "Edit" dialog (IDD 262): a one-line field (1005) and a field that can
// show several lines (1004); the mode chooses which one is used.
#pragma once

#include "dialogs/edit_value.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

namespace shell {

class EditValueDialog : public QDialog {
public:
    EditValueDialog(QWidget* parent, const EditValueRequest& request);

    std::string Value() const;
    QLineEdit* LineField() const { return lineField_; }
    QPlainTextEdit* LinesField() const { return linesField_; }

private:
    int mode_;
    QLineEdit* lineField_;
    QPlainTextEdit* linesField_;
};

} // namespace shell
