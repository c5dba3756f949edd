// What the search dialogs share: a field's label, a check box, and stepping
// a dialog off the match it would hide.
#pragma once

#include <QString>

class QCheckBox;
class QDialog;
class QLabel;
class QWidget;

namespace editor {

class EditView;

QLabel* FieldLabel(QWidget& dialog, const QString& text, QWidget* buddy);
QCheckBox* CheckBox(QWidget& dialog, const QString& text, bool checked);
// Moves a dialog off the match's end when it covers it: to the top of the
// screen when the match lies in the screen's lower half, else to the bottom.
void MoveDialogOffMatch(QDialog& dialog, EditView& view);

} // namespace editor
