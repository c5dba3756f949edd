/*
 * Resolves the names of the device settings file and the IDE state file against the program
 * folder, for use by the loaders.
 */
#include "settings/settings_files.h"

#include "platform/paths.h"

namespace shell {

std::filesystem::path DeviceSettingsPath(const std::filesystem::path& programFolder)
{
    return platform::ResolveUserPath(kDeviceSettingsFileName, programFolder);
}

std::filesystem::path IdeStatePath(const std::filesystem::path& programFolder)
{
    return platform::ResolveUserPath(kIdeStateFileName, programFolder);
}

} // namespace shell
