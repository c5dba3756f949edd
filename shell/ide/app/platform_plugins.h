// The platform plug-ins Qt can load, read from their files without loading
// them.
#pragma once

#include <string>
#include <vector>

namespace shell {

// The keys (lower case) of the platform plug-ins in the folders Qt searches:
// QT_QPA_PLATFORM_PLUGIN_PATH, and "platforms" in each library path and in
// the program folder.
std::vector<std::string> InstalledPlatformPlugins();

} // namespace shell
