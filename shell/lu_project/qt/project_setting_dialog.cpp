/*
 * Shows the settings of one build target and writes them back on OK. Run asks the sources for the
 * target, loads its settings into the controls and opens the dialog. The slots keep the panel
 * file's controls in step with the keyboard box, and accept collects the controls for
 * SaveProjectSetting. The target is remembered between Run and accept, so Run has to come first.
 */
#include "project_setting_dialog.h"

#include "dialogs/file_prompts.h"
#include "dialogs/ok_cancel_buttons.h"
#include "paths/app_message.h"
#include "paths/file_checks.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace shell {

CProjectSettingDlg::CProjectSettingDlg(Sources sources, QWidget* parent)
    : QDialog(parent), sources_(std::move(sources)), useEmulator_(new QCheckBox(QStringLiteral("Use Software Emulator"))),
      useKeyboard_(new QCheckBox(QStringLiteral("Load Keyboard Panel Module"))), targetFile_(new QLineEdit),
      panelFile_(new QLineEdit), browse_(new QPushButton(QStringLiteral("...")))
{
    setWindowTitle(QStringLiteral("Project Setting"));
    targetFile_->setReadOnly(true);
    browse_->setFixedWidth(browse_->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    auto* buttons = NewOkCancelButtons(*this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(useEmulator_, 0, 0, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("Target file:")), 1, 0);
    layout->addWidget(targetFile_, 1, 1, 1, 2);
    layout->addWidget(useKeyboard_, 2, 0, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("Panel file:")), 3, 0);
    layout->addWidget(panelFile_, 3, 1);
    layout->addWidget(browse_, 3, 2);
    layout->addWidget(buttons, 4, 0, 1, 3);
    layout->setColumnMinimumWidth(1, 320);
    // clicked comes only from the user, not from setChecked. With toggled, filling the box in Run
    // could call OnUseKeyboard.
    connect(useKeyboard_, &QCheckBox::clicked, this, [this] { OnUseKeyboard(); });
    connect(browse_, &QPushButton::clicked, this, [this] { OnBrowse(); });
}

int CProjectSettingDlg::Run()
{
    // Kept for accept, so that OK writes to the target whose settings were loaded, even if the
    // sources would name another by then.
    target_ = sources_.buildTarget();
    const ProjectSettingData data = LoadProjectSetting(target_, sources_.programFolder(), sources_.cpuType());
    useEmulator_->setChecked(data.useEmulator);
    useKeyboard_->setChecked(data.useKeyboard);
    targetFile_->setText(QString::fromStdString(data.targetFile));
    panelFile_->setText(QString::fromStdString(data.panelFile));
    panelFile_->setEnabled(data.useKeyboard);
    browse_->setEnabled(data.useKeyboard);
    return exec();
}

void CProjectSettingDlg::OnUseKeyboard()
{
    // The path is dropped whichever way the box changes. If it is still empty on OK with the
    // keyboard in use, SaveProjectSetting takes the target's name with ".kbd".
    panelFile_->clear();
    panelFile_->setEnabled(useKeyboard_->isChecked());
    browse_->setEnabled(useKeyboard_->isChecked());
}

void CProjectSettingDlg::OnBrowse()
{
    // Goes in as the pattern the dialog starts with and holds the chosen path after OK.
    std::string path = "*.kbd";
    if (RunFileDialog({}, {}, {}, path, "Keyboard panel (*.kbd)|*.kbd|All (*.*)|*.*||") != platform::kAnswerOk)
        return;
    if (!FileExists(path)) {
        AppMessageBox(kKbdFileMissing, platform::kMsgIconQuestion);
        // A name without a file also discards the path that stood there before.
        panelFile_->clear();
        return;
    }
    panelFile_->setText(QString::fromStdString(path));
}

// Only OK comes through here, so Cancel leaves the settings file as it was. targetFile stays empty
// because it is for display and is not saved.
void CProjectSettingDlg::accept()
{
    ProjectSettingData data;
    data.useEmulator = useEmulator_->isChecked();
    data.useKeyboard = useKeyboard_->isChecked();
    data.panelFile = panelFile_->text().toStdString();
    SaveProjectSetting(target_, data);
    QDialog::accept();
}

} // namespace shell
