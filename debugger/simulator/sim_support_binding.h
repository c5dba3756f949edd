// The program's binding of the simulator support library through the
// companion-library binder, with a table filler that writes nothing.
#pragma once

#include <filesystem>

namespace debugger {

// True when DLL/sorvan of `programFolder` is bound; the binder shows why not.
bool BindSimSupportLibraryFile(const std::filesystem::path& programFolder);

} // namespace debugger
