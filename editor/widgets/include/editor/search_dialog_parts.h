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
// Clears the selected match of a dialog that covers it: first the view
// scrolls the match beside the dialog (right, then left) or just above or
// below it; when no scrolling can do that, the dialog moves to the top of
// the screen (match in the screen's lower half) or else to the bottom.
void MoveDialogOffMatch(QDialog& dialog, EditView& view);

} // namespace editor
