// The New Project dialog ("New Project", dialog 210): a system code or a
// main file of the user's, four include files with the type and size of
// each code segment. It reads and writes the build target's file, and
// offers to create the named files that do not exist. Nothing in the
// program opens it.
#pragma once

#include "dormant/new_project_settings.h"

#include <QDialog>
#include <filesystem>

class QComboBox;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace dormant {

class NewProjectDialog : public QDialog {
public:
    // `targetFile`: the open project file or the file being built.
    NewProjectDialog(const std::filesystem::path& targetFile, const std::filesystem::path& deviceSettingsFile,
                     QWidget* parent = nullptr);

    QRadioButton* SystemCodeChoice() const { return systemCode_; }
    QRadioButton* UserFileChoice() const { return userFile_; }
    QListWidget* SystemCodes() const { return systemCodes_; }
    QLineEdit* MainFile() const { return mainFile_; }
    QLineEdit* IncludeFile(int segment) const { return includes_[segment]; }
    QComboBox* SegmentType(int segment) const { return types_[segment]; }
    QComboBox* SegmentSize(int segment) const { return sizes_[segment]; }

    void accept() override;

private:
    void EnableChoice();
    void BrowseMain();
    void BrowseInclude(int segment);
    // Asks to create each named file that is missing; false when one could
    // not be created.
    bool OfferToCreate(const std::string& name);

    std::filesystem::path targetFile_;
    std::filesystem::path projectFolder_;
    NewProjectSettings settings_;
    QRadioButton* systemCode_;
    QRadioButton* userFile_;
    QListWidget* systemCodes_;
    QLineEdit* mainFile_;
    QLineEdit* includes_[4];
    QComboBox* types_[4];
    QComboBox* sizes_[4];
};

} // namespace dormant
