// The Fill RAM dialog: start, length and data as hexadecimal fields, and
// the three ways to go on (fill by data, fill from a file, save to a file).
// Control ids are object names.
#pragma once

#include "target_access/fill_ram.h"

#include <QDialog>

namespace editor {
class CHexEdit;
}

namespace views {

class FillRamDialog : public QDialog {
public:
    FillRamDialog(QWidget* parent, const debugger::FillRamEntries& entries);
    debugger::FillRamEntries Entries() const;

private:
    // Asks for the file; when one is chosen the dialog closes as with OK.
    void ChooseFile(debugger::FillRamMode mode);

    editor::CHexEdit* start_;
    editor::CHexEdit* length_;
    editor::CHexEdit* data_;
    debugger::FillRamMode mode_ = debugger::FillRamMode::kFillByData;
    std::string filePath_;
};

// The dialog as the command's prompt, owned by `parent`'s window.
class FillRamDialogPrompt : public debugger::FillRamPrompt {
public:
    explicit FillRamDialogPrompt(QWidget* parent) : parent_(parent) {}
    bool Ask(debugger::FillRamEntries& entries) override;

private:
    QWidget* parent_;
};

} // namespace views
