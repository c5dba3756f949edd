// The Search Symbol dialog: a list of the last build's code labels (data
// labels in the watch modes) and, on OK, the chosen one's source line or
// watch entry.
#pragma once

#include <QDialog>

#include <cstdint>
#include <set>

class QCheckBox;
class QComboBox;

namespace assembler {
struct AsmState;
}

namespace shell {

class RunParts;
class ToolCommandsHost;

// The dialog's option bits, kept for the run. Bits are numbered by mode
// (bit `mode` and bit `mode + 1`), so every mode, up to the watch modes
// above 0x10000, has bits of its own.
std::set<uint32_t>& SearchOptionBits();

class SearchSymbolDialog : public QDialog {
public:
    SearchSymbolDialog(QWidget* owner, assembler::AsmState& state, uint32_t mode);

    QComboBox& SymbolList() const { return *symbols_; }
    QString ChosenText() const;

private:
    void FillSymbolList();

    assembler::AsmState& state_;
    uint32_t mode_;
    QCheckBox* options_[2];
    QComboBox* symbols_;
};

// Command 32930 runs it in mode 0.
void RunSearchSymbolDialog(RunParts& run, ToolCommandsHost& host, uint32_t mode);

} // namespace shell
