/*
 * Lists the symbols the assembler state offers for a mode, lets two options refine the search, and
 * passes the chosen name on to be shown. The assembler supplies both the option labels and the
 * names, through a search that is begun and then stepped. Option bits live in a static set, so
 * they survive the dialog and are there when it next opens.
 */
#include "ide/tools/search_symbol_dialog.h"

#include "ide/tools/tool_commands_host.h"

#include "app/assembler_session.h"
#include "asm_view/symbol_location.h"
#include "assembler/asm_state.h"
#include "assembler/symbol_services.h"
#include "dialogs/ok_cancel_buttons.h"
#include "editor/debugger_services.h"
#include "ide_core/run_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include <string>

namespace shell {

std::set<uint32_t>& SearchOptionBits()
{
    static std::set<uint32_t> bits;
    return bits;
}

SearchSymbolDialog::SearchSymbolDialog(QWidget* owner, assembler::AsmState& state, uint32_t mode)
    : QDialog(owner), state_(state), mode_(mode)
{
    setWindowTitle(QStringLiteral("Search Symbol"));
    std::string labels[2];
    // This call is made for the option labels; FillSymbolList begins the search again before it
    // takes any names.
    assembler::BeginSymbolSearch(state_, mode_, labels[0], labels[1]);
    symbols_ = new QComboBox;
    symbols_->setEditable(true);
    symbols_->setMinimumContentsLength(24);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Symbol :")));
    layout->addWidget(symbols_);
    for (int i = 0; i < 2; ++i) {
        const uint32_t bit = mode_ + static_cast<uint32_t>(i);
        options_[i] = new QCheckBox(QString::fromStdString(labels[i]));
        const bool labelled = !labels[i].empty();
        options_[i]->setVisible(labelled);
        options_[i]->setEnabled(labelled);
        // Restored before the signal is connected, so setting the check mark does not refill the
        // list while the dialog is still being built.
        options_[i]->setChecked(SearchOptionBits().count(bit) != 0);
        connect(options_[i], &QCheckBox::toggled, this, [this, bit](bool on) {
            // The bit is stored at once, so a changed option is kept even if the dialog is then
            // cancelled.
            on ? void(SearchOptionBits().insert(bit)) : void(SearchOptionBits().erase(bit));
            FillSymbolList();
        });
        layout->addWidget(options_[i]);
    }
    auto* buttons = NewOkCancelButtons(*this);
    layout->addWidget(buttons);
    FillSymbolList();
}

void SearchSymbolDialog::FillSymbolList()
{
    symbols_->clear();
    std::string unused[2];
    // The search position is kept in state_, so each fill has to begin the search anew to start
    // from the first name. The labels are already on the check boxes and are dropped here.
    assembler::BeginSymbolSearch(state_, mode_, unused[0], unused[1]);
    while (const std::optional<std::string_view> name = assembler::NextSearchSymbol(state_))
        symbols_->addItem(QString::fromUtf8(name->data(), static_cast<int>(name->size())));
    // Selecting the first entry also puts it in the edit field, replacing what the user had typed
    // before toggling an option.
    if (symbols_->count() > 0)
        symbols_->setCurrentIndex(0);
}

// The list is editable, so this is the text of the edit field and may be a name that is not in the
// list.
QString SearchSymbolDialog::ChosenText() const { return symbols_->currentText(); }

void RunSearchSymbolDialog(RunParts& run, ToolCommandsHost& host, uint32_t mode)
{
    AssemblerSession* assembler = run.Assembler();
    // Fetched before the dialog opens, so nothing is shown when there would be no way to display
    // the result.
    std::optional<SourceContext> context = host.SourceDisplayContext();
    if (!assembler || !context)
        return;
    SearchSymbolDialog dialog(host.MainWindow(), assembler->State(), mode);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::string text = dialog.ChosenText().trimmed().toStdString();
    // The typed name goes on without being checked against the list, and may be empty. The
    // callback captures host by reference and hands a watch entry to the debugger services.
    ShowSymbolLocation(assembler->State(), mode, text, *context,
                       [&host](uint32_t listAndIndex, std::string_view name, uint32_t address) {
                           host.ViewDebuggerServices().SetWatchItem(listAndIndex, name, address);
                       });
}

} // namespace shell
