/*
 * Edits the reset settings kept in one static object for the life of the process. The dialog works
 * from the values it is given and builds a new structure in Result, so cancelling leaves the
 * stored settings untouched.
 */
#include "ide/tools/reset_option_dialog.h"

#include "dialogs/ok_cancel_buttons.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace shell {

ResetOptionSettings& CurrentResetOption()
{
    static ResetOptionSettings settings;
    return settings;
}

ResetOptionDialog::ResetOptionDialog(QWidget* owner, const ResetOptionSettings& settings) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Reset Option"));
    lvdPor_ = new QRadioButton(QStringLiteral("LVD/POR Reset"));
    external_ = new QRadioButton(QStringLiteral("External Reset"));
    (settings.resetKind == 1 ? lvdPor_ : external_)->setChecked(true);
    dontShow_ = new QCheckBox(QStringLiteral("Don't show this dialog at next time"));
    dontShow_->setChecked(settings.dontShow);
    auto* buttons = NewOkCancelButtons(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvdPor_);
    layout->addWidget(external_);
    layout->addWidget(dontShow_);
    layout->addWidget(buttons);
}

ResetOptionSettings ResetOptionDialog::Result() const
{
    // A stored kind other than 1 was shown as External, so it comes back as 0 after OK.
    return {lvdPor_->isChecked() ? 1 : 0, dontShow_->isChecked()};
}

void RunResetOptionDialog(QWidget* owner)
{
    ResetOptionDialog dialog(owner, CurrentResetOption());
    if (dialog.exec() == QDialog::Accepted)
        CurrentResetOption() = dialog.Result();
}

} // namespace shell
