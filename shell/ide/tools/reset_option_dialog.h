// The Reset Option dialog: the kind of reset the emulator gives the chip
// (LVD/POR or external) and whether the dialog is to be shown again.
#pragma once

#include <QDialog>

class QCheckBox;
class QRadioButton;

namespace shell {

struct ResetOptionSettings {
    int resetKind = 1;      // 1 "LVD/POR Reset", 0 "External Reset"
    bool dontShow = false;  // "Don't show this dialog at next time"
};

// The settings of the run.
ResetOptionSettings& CurrentResetOption();

class ResetOptionDialog : public QDialog {
public:
    ResetOptionDialog(QWidget* owner, const ResetOptionSettings& settings);
    ResetOptionSettings Result() const;

private:
    QRadioButton* lvdPor_;
    QRadioButton* external_;
    QCheckBox* dontShow_;
};

// Runs the dialog on copies of the settings and keeps them only on OK.
void RunResetOptionDialog(QWidget* owner);

} // namespace shell
