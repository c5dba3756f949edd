/*
 * Builds one column of five buttons, four from the table and a fixed Cancel, and reports which was
 * clicked. A click stores its index and accepts the dialog, and Run returns that index only for an
 * accepted dialog.
 */
#include "dormant/download_target_dialog.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace dormant {

DownloadTargetDialog::DownloadTargetDialog(const ChoiceButtons& choices, bool showCancel, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("dialog241");
    setWindowTitle("DownLoad");
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < 5; ++i) {
        const bool cancel = i == 4;
        auto* button = new QPushButton(cancel ? QString("Cancel") : QString::fromStdString(choices[size_t(i)].text), this);
        button->setObjectName(QString("button%1").arg(kFirstChoiceButton + i));
        button->setMinimumWidth(300);
        // QDialog could otherwise make one of these its default button, and Enter would then pick
        // a choice.
        button->setAutoDefault(false);
        button->setVisible(cancel ? showCancel : choices[size_t(i)].shown);
        button->setEnabled(cancel || choices[size_t(i)].enabled);
        connect(button, &QPushButton::clicked, this, [this, i] {
            // Cancel buttons take this path too: the separate one yields 4 and the download
            // table's own yields 3, while Escape leaves -1.
            choice_ = i;
            accept();
        });
        layout->addWidget(button);
    }
    // Hidden buttons take no room: the dialog ends below the last shown one.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QPushButton* DownloadTargetDialog::Button(int id) const
{
    // Found by the object name set in the constructor, so hidden buttons are found too; an id
    // outside the five gives null.
    return findChild<QPushButton*>(QString("button%1").arg(id));
}

namespace {

int Run(const ChoiceButtons& choices, bool showCancel)
{
    DownloadTargetDialog dialog(choices, showCancel);
    return dialog.exec() == QDialog::Accepted ? dialog.Choice() : -1;
}

} // namespace

int RunDownloadTargetDialog(bool lastBuildSucceeded)
{
    return Run(DownloadTargetButtons(lastBuildSucceeded), false); // its fourth button is the Cancel
}

int RunParallelPortDialog(unsigned availablePorts)
{
    return Run(ParallelPortButtons(availablePorts), true);
}

} // namespace dormant
