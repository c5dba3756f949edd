#include "target_dialogs/fill_ram_dialog.h"

#include "dialogs/file_prompts.h"
#include "editor/hex_edit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace views {
namespace {

constexpr const char* kBinaryFilter = "Binary file [*.bin]|*.bin||";

QString Id(int id) { return QString::number(id); }

} // namespace

FillRamDialog::FillRamDialog(QWidget* parent, const debugger::FillRamEntries& entries)
    : QDialog(parent), filePath_(entries.filePath)
{
    setObjectName(Id(255));
    setWindowTitle(QStringLiteral("Fill RAM"));
    auto* fields = new QGridLayout;
    auto field = [&](const char* label, int id, const std::string& text, int row) {
        auto* edit = new editor::CHexEdit;
        edit->setObjectName(Id(id));
        edit->setMaxLength(4);
        edit->setText(QString::fromStdString(text));
        fields->addWidget(new QLabel(QString::fromLatin1(label)), row, 0);
        fields->addWidget(edit, row, 1);
        return edit;
    };
    start_ = field("Start Addr :", 1005, entries.start, 0);
    length_ = field("Length :", 1006, entries.length, 1);
    data_ = field("Data :", 1007, entries.data, 2);

    auto button = [](const char* text, int id) {
        auto* made = new QPushButton(QString::fromLatin1(text));
        made->setObjectName(Id(id));
        made->setAutoDefault(false);
        return made;
    };
    QPushButton* fill = button("Fill by Data", 1);
    fill->setDefault(true);
    QPushButton* cancel = button("Cancel", 2);
    QPushButton* fromFile = button("Fill from File", 1462);
    QPushButton* toFile = button("Save to File", 1463);
    connect(fill, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(fromFile, &QPushButton::clicked, this, [this] { ChooseFile(debugger::FillRamMode::kFillFromFile); });
    connect(toFile, &QPushButton::clicked, this, [this] { ChooseFile(debugger::FillRamMode::kSaveToFile); });

    auto* buttons = new QVBoxLayout;
    for (QPushButton* each : {fill, cancel, fromFile, toFile})
        buttons->addWidget(each);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
}

void FillRamDialog::ChooseFile(debugger::FillRamMode mode)
{
    std::string path = filePath_;
    if (!shell::PromptForFileName(kBinaryFilter, path, mode == debugger::FillRamMode::kFillFromFile))
        return;
    filePath_ = path;
    mode_ = mode;
    accept();
}

debugger::FillRamEntries FillRamDialog::Entries() const
{
    return {start_->text().toStdString(), length_->text().toStdString(), data_->text().toStdString(), mode_,
            filePath_};
}

bool FillRamDialogPrompt::Ask(debugger::FillRamEntries& entries)
{
    FillRamDialog dialog(parent_, entries);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    entries = dialog.Entries();
    return true;
}

} // namespace views
