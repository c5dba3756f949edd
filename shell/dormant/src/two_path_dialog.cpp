/*
 * Asks for two file paths, each with a label, a field and a Browse button that uses that path's
 * own filter. RunTwoPathDialog puts the caller's strings in the fields and shows the dialog until
 * both are filled or the user cancels. The strings are both input and output, and change only when
 * the result is 1.
 */
#include "dormant/two_path_dialog.h"

#include "dialogs/file_prompts.h"
#include "dialogs/ok_cancel_buttons.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace dormant {

TwoPathDialog::TwoPathDialog(const QString& caption, const QString& firstLabel, const QString& secondLabel,
                             const std::string& firstFilter, const std::string& secondFilter, QWidget* parent)
    : QDialog(parent), filters_{firstFilter, secondFilter}
{
    setObjectName("dialog265");
    setWindowTitle(caption);
    auto* layout = new QGridLayout(this);
    const QString labels[2] = {firstLabel, secondLabel};
    // Each path takes two grid rows, the label above its field: path 1 uses rows 2 and 3, which
    // leaves row 4 for the OK and Cancel buttons.
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(labels[i], this);
        label->setObjectName(QString("label%1").arg(1251 + i));
        paths_[i] = new QLineEdit(this);
        paths_[i]->setObjectName(QString("edit%1").arg(1004 + i));
        paths_[i]->setMinimumWidth(320);
        auto* browse = new QPushButton("Browse...", this);
        browse->setObjectName(QString("button%1").arg(1462 + i));
        // The index is captured by value, because the click comes long after the loop has ended.
        connect(browse, &QPushButton::clicked, this, [this, i] { Browse(i); });
        layout->addWidget(label, 2 * i, 0, 1, 2);
        layout->addWidget(paths_[i], 2 * i + 1, 0);
        layout->addWidget(browse, 2 * i + 1, 1);
    }
    auto* buttons = shell::NewOkCancelButtons(*this);
    layout->addWidget(buttons, 4, 0, 1, 2);
}

void TwoPathDialog::Browse(int field)
{
    // The current text is the prompt's starting point and stays in the field if the prompt is
    // cancelled.
    std::string path = paths_[field]->text().toStdString();
    if (shell::PromptForFileName(filters_[field], path, true))
        paths_[field]->setText(QString::fromStdString(path));
}

int RunTwoPathDialog(const QString& caption, const QString& firstLabel, const QString& secondLabel,
                     std::string& firstPath, std::string& secondPath, const std::string& firstFilter,
                     const std::string& secondFilter)
{
    TwoPathDialog dialog(caption, firstLabel, secondLabel, firstFilter, secondFilter);
    dialog.FirstPath()->setText(QString::fromStdString(firstPath));
    dialog.SecondPath()->setText(QString::fromStdString(secondPath));
    // The same dialog object is shown again after an incomplete OK, so what was typed is still
    // there.
    while (dialog.exec() == QDialog::Accepted) {
        // Only emptiness is tested here, not whether the files exist.
        if (dialog.FirstPath()->text().isEmpty() || dialog.SecondPath()->text().isEmpty())
            continue;
        firstPath = dialog.FirstPath()->text().toStdString();
        secondPath = dialog.SecondPath()->text().toStdString();
        return 1;
    }
    return 0;
}

} // namespace dormant
