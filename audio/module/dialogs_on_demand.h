// The conversion dialogs as vawen hands them to its entries: windows that
// live in a module of their own (DLL/vawen_windows.so, with Qt), opened the
// first time a dialog is to show. So binding vawen loads no GUI library; a
// folder without that module answers every dialog as cancelled.
#pragma once

#include "dialogs/conversion_dialogs.h"
#include "dialogs/windows_export.h"
#include "platform/shared_library.h"

#include <filesystem>
#include <memory>

namespace vawen {

class DialogsOnDemand : public ConversionDialogs {
public:
    explicit DialogsOnDemand(std::filesystem::path dllFolder) : dllFolder_(std::move(dllFolder)) {}

    std::optional<std::string> ChooseMidiFile() override;
    std::optional<BinSplitChoice> ChooseBinSplit() override;
    int ShowWaveSplit() override;

private:
    // The windows' dialogs (the module loaded once), told the current host;
    // null when the module is missing.
    ConversionDialogs* Windows();

    std::filesystem::path dllFolder_;
    bool opened_ = false;
    std::unique_ptr<platform::SharedLibrary> library_;
    WindowsExport entry_ = nullptr;
};

} // namespace vawen
