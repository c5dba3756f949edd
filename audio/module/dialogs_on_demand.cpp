/*
 * Passes each dialog request on to a separately loaded windows module, and answers as if the user
 * had cancelled when that module or its export can't be had.
 */
#include "module/dialogs_on_demand.h"

namespace vawen {

std::optional<std::string> DialogsOnDemand::ChooseMidiFile()
{
    ConversionDialogs* windows = Windows();
    return windows ? windows->ChooseMidiFile() : std::nullopt;
}

std::optional<BinSplitChoice> DialogsOnDemand::ChooseBinSplit()
{
    ConversionDialogs* windows = Windows();
    return windows ? windows->ChooseBinSplit() : std::nullopt;
}

int DialogsOnDemand::ShowWaveSplit()
{
    ConversionDialogs* windows = Windows();
    return windows ? windows->ShowWaveSplit() : kDialogCancel;
}

ConversionDialogs* DialogsOnDemand::Windows()
{
    // Set before the attempt, so a failed load is not tried again. The library stays held in
    // `library_` because `entry_` points into it.
    if (!opened_) {
        opened_ = true;
        library_ = platform::SharedLibrary::Open(dllFolder_ / kWindowsModuleFile, nullptr);
        if (library_)
            entry_ = library_->Get<WindowsExport>(kWindowsExportName);
    }
    return entry_ ? entry_(&Host()) : nullptr;
}

} // namespace vawen
