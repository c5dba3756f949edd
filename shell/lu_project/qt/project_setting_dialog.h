// CProjectSettingDlg, "Project Setting": the emulator and keyboard-panel
// choices of the build target's .prj, read anew each time it opens.
#pragma once

#include "lu_project/project_setting.h"

#include <QDialog>

#include <functional>
#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace shell {

class CProjectSettingDlg : public QDialog {
public:
    struct Sources {
        std::function<std::string()> buildTarget;
        std::function<std::string()> programFolder; // ends with '/'
        std::function<std::string()> cpuType;
    };
    CProjectSettingDlg(Sources sources, QWidget* parent = nullptr);

    // Fills the controls from the settings file and shows the dialog
    // modally; OK writes the file.
    int Run();

    QCheckBox& UseEmulatorBox() const { return *useEmulator_; }
    QCheckBox& UseKeyboardBox() const { return *useKeyboard_; }
    QLineEdit& PanelFileBox() const { return *panelFile_; }
    QPushButton& BrowseButton() const { return *browse_; }

    void accept() override;

private:
    void OnUseKeyboard();
    void OnBrowse();

    Sources sources_;
    std::string target_;
    QCheckBox* useEmulator_;
    QCheckBox* useKeyboard_;
    QLineEdit* targetFile_;
    QLineEdit* panelFile_;
    QPushButton* browse_;
};

} // namespace shell
