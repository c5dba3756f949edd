/*
 * Lets the user choose between a system code and a main file of their own, and name four include
 * files with a type and size each. The constructor fills the controls from the settings read out
 * of the target file, and EnableChoice keeps them in step with the radio buttons. On OK, accept
 * copies the controls back into settings_, offers to create missing files and then writes the
 * settings. The dialog closes as accepted only if both steps succeed. File names are resolved
 * against the target file's folder.
 */
#include "dormant/new_project_dialog.h"

#include "dialogs/file_prompts.h"
#include "dialogs/ok_cancel_buttons.h"
#include "paths/app_message.h"
#include "platform/paths.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <fstream>

namespace dormant {
namespace {

constexpr const char* kMainFilter = "ASM File (*.asm;*.rom;*.cod)|*.asm;*.rom;*.cod||";
constexpr const char* kIncludeFilter = "ASM File (*.asm;*.inc)|*.asm;*.inc||";

QComboBox* ListOf(QWidget* parent, const std::vector<std::string>& texts, int index, int id)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString("combo%1").arg(id));
    for (const std::string& text : texts)
        box->addItem(QString::fromStdString(text));
    // A stored index outside the list falls back to the first entry: CS0 has only three types, so
    // a 3 there shows entry 0.
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : 0);
    return box;
}

} // namespace

NewProjectDialog::NewProjectDialog(const std::filesystem::path& targetFile,
                                   const std::filesystem::path& deviceSettingsFile, QWidget* parent)
    : QDialog(parent), targetFile_(targetFile), projectFolder_(targetFile.parent_path()),
      settings_(ReadNewProjectSettings(targetFile))
{
    setObjectName("dialog210");
    setWindowTitle("Project at : " + QString::fromStdString(projectFolder_.string()));
    auto* layout = new QGridLayout(this);

    systemCode_ = new QRadioButton("System code", this);
    systemCode_->setObjectName("radio1072");
    systemCodes_ = new QListWidget(this);
    systemCodes_->setObjectName("list1134");
    systemCodes_->setMaximumHeight(80);
    for (const std::string& code : SystemCodeTexts(deviceSettingsFile))
        systemCodes_->addItem(QString::fromStdString(code));
    userFile_ = new QRadioButton("User-defined main file", this);
    userFile_->setObjectName("radio1073");
    mainFile_ = new QLineEdit(QString::fromStdString(settings_.mainFile), this);
    mainFile_->setObjectName("edit1012");
    auto* browseMain = new QPushButton("Browse...", this);
    browseMain->setObjectName("button1470");
    connect(browseMain, &QPushButton::clicked, this, [this] { BrowseMain(); });

    layout->addWidget(systemCode_, 0, 0);
    layout->addWidget(systemCodes_, 0, 1, 1, 4);
    layout->addWidget(userFile_, 1, 0);
    layout->addWidget(mainFile_, 1, 1, 1, 3);
    layout->addWidget(browseMain, 1, 4);
    layout->addWidget(new QLabel("Include file", this), 2, 1);
    layout->addWidget(new QLabel("Type", this), 2, 2);
    layout->addWidget(new QLabel("Size", this), 2, 3);
    // Object names and grid row follow from the segment: segment 2 has edit1006, combo1137,
    // combo1141 and button1464 in row 5.
    for (int i = 0; i < 4; ++i) {
        const size_t s = size_t(i);
        includes_[i] = new QLineEdit(QString::fromStdString(settings_.includeFiles[s]), this);
        includes_[i]->setObjectName(QString("edit%1").arg(1004 + i));
        includes_[i]->setMinimumWidth(220);
        types_[i] = ListOf(this, SegmentTypeTexts(i), settings_.segmentTypes[s], 1135 + i);
        sizes_[i] = ListOf(this, SegmentSizeTexts(), settings_.segmentSizes[s], 1139 + i);
        auto* browse = new QPushButton("Browse...", this);
        browse->setObjectName(QString("button%1").arg(1462 + i));
        // The index is captured by value, since the loop variable is gone when the button is
        // clicked.
        connect(browse, &QPushButton::clicked, this, [this, i] { BrowseInclude(i); });
        layout->addWidget(new QLabel(QString("CS%1").arg(i), this), 3 + i, 0);
        layout->addWidget(includes_[i], 3 + i, 1);
        layout->addWidget(types_[i], 3 + i, 2);
        layout->addWidget(sizes_[i], 3 + i, 3);
        layout->addWidget(browse, 3 + i, 4);
    }
    auto* buttons = shell::NewOkCancelButtons(*this);
    layout->addWidget(buttons, 7, 0, 1, 5);

    // Connected only now that all controls exist, because EnableChoice touches the list, the field
    // and the Browse button.
    connect(systemCode_, &QRadioButton::toggled, this, [this] { EnableChoice(); });
    connect(userFile_, &QRadioButton::toggled, this, [this] { EnableChoice(); });
    const bool hasCodes = systemCodes_->count() > 0;
    systemCode_->setEnabled(hasCodes);
    // Without any system codes the user file is chosen, even if the stored type is 0.
    if (hasCodes && settings_.internalType == 0) {
        systemCode_->setChecked(true);
        // The device may offer fewer codes than when the selection was stored: row 5 in a list of
        // three becomes row 0.
        systemCodes_->setCurrentRow(settings_.asmSelection < systemCodes_->count() ? settings_.asmSelection : 0);
    } else {
        userFile_->setChecked(true);
    }
    EnableChoice();
}

void NewProjectDialog::EnableChoice()
{
    const bool system = systemCode_->isChecked();
    systemCodes_->setEnabled(system);
    mainFile_->setEnabled(!system);
    // The button is found by its object name, which must match the one set in the constructor;
    // findChild returns null otherwise.
    findChild<QPushButton*>("button1470")->setEnabled(!system);
}

void NewProjectDialog::BrowseMain()
{
    // The prompt starts from the field's text, and the field changes only if the prompt succeeds.
    std::string path = mainFile_->text().toStdString();
    if (shell::PromptForFileName(kMainFilter, path, true))
        mainFile_->setText(QString::fromStdString(path));
}

void NewProjectDialog::BrowseInclude(int segment)
{
    std::string path = includes_[segment]->text().toStdString();
    if (shell::PromptForFileName(kIncludeFilter, path, true))
        includes_[segment]->setText(QString::fromStdString(path));
}

// Returns false only when the user wanted the file and it could not be created. An empty name, an
// existing file and a declined offer all count as success, so a project may name files that do not
// exist.
bool NewProjectDialog::OfferToCreate(const std::string& name)
{
    if (name.empty())
        return true;
    const std::filesystem::path file = platform::ResolveUserPath(name, projectFolder_);
    std::error_code ec;
    // With the error code nothing is thrown; a path that cannot be examined counts as missing.
    if (std::filesystem::exists(file, ec))
        return true;
    if (shell::AppMessageBox("The file " + name + " is not exist,\nDo you want to new a file ?", platform::kMsgYesNo)
        != platform::kAnswerYes)
        return true;
    // Opening a stream does not create folders, so the parent is tested first. Append mode creates
    // an empty file but would not cut one that has appeared since the test above.
    if (std::filesystem::exists(file.parent_path(), ec) && std::ofstream(file, std::ios::binary | std::ios::app))
        return true;
    shell::AppMessageBox("Can not creat the file,\nPlease retry again !!");
    return false;
}

void NewProjectDialog::accept()
{
    settings_.internalType = systemCode_->isChecked() ? 0 : 1;
    // The stored selection stays as it was when a user file is chosen. currentRow is -1 with no
    // row selected, which is stored as 0.
    if (systemCode_->isChecked())
        settings_.asmSelection = std::max(0, systemCodes_->currentRow());
    settings_.mainFile = mainFile_->text().toStdString();
    for (int i = 0; i < 4; ++i) {
        const size_t s = size_t(i);
        settings_.includeFiles[s] = includes_[i]->text().toStdString();
        settings_.segmentTypes[s] = types_[i]->currentIndex();
        settings_.segmentSizes[s] = sizes_[i]->currentIndex();
    }
    // The main file does not matter for a system code, so no offer is made for it then.
    bool created = settings_.internalType == 0 || OfferToCreate(settings_.mainFile);
    // The call stands left of && so that every include file gets its offer, even after an earlier
    // one has failed.
    for (const std::string& include : settings_.includeFiles)
        created = OfferToCreate(include) && created;
    if (!created)
        return; // the dialog stays for another try
    // Files created above stay in place if this fails, and the next OK finds them existing.
    if (!WriteNewProjectSettings(targetFile_, settings_)) {
        shell::AppMessageBox("Can not write " + targetFile_.string());
        return;
    }
    QDialog::accept();
}

} // namespace dormant
