// Between vawen and its windows module: the module's file in the DLL folder
// and its one export, which takes the host vawen keeps (the module has its
// own copy of the code that reads it) and answers the window dialogs.
#pragma once

#include "dialogs/conversion_dialogs.h"
#include "dispatcher/wave_host_binding.h"

namespace vawen {

inline constexpr const char* kWindowsModuleFile = "vawen_windows.so";
inline constexpr const char* kWindowsExportName = "WV_Windows";
using WindowsExport = ConversionDialogs* (*)(const KeptHost* host);

} // namespace vawen
