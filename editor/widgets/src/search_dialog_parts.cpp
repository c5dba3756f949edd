#include "editor/search_dialog_parts.h"

#include "editor/edit_view.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QScreen>
#include <QStyle>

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

void MoveDialogOffMatch(QDialog& dialog, EditView& view)
{
    const TextPosition caret = view.Core().Buffer().Caret();
    const QPoint match = view.viewport()->mapToGlobal(
        view.PointOf({caret.line, view.Core().DisplayColumn(caret.line, caret.column)}));
    if (!dialog.frameGeometry().contains(match) || !dialog.screen())
        return;
    const QRect screen = dialog.screen()->availableGeometry();
    const int captions = 2 * dialog.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int y = match.y() > screen.center().y() ? screen.top()
                                                   : screen.bottom() - captions - dialog.frameGeometry().height();
    dialog.move(dialog.x(), y);
}

} // namespace editor
