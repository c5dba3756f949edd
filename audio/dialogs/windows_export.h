// Between vawen and its windows module: the module's file in the DLL folder
// and its one export, which answers the window dialogs.
#pragma once

#include "dialogs/conversion_dialogs.h"

namespace vawen {

inline constexpr const char* kWindowsModuleFile = "vawen_windows.so";
inline constexpr const char* kWindowsExportName = "WV_Windows";
using WindowsExport = ConversionDialogs* (*)();

} // namespace vawen
