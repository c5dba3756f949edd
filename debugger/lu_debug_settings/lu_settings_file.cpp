/*
 * Resolves the settings file name against the program folder on each call.
 */
#include "lu_debug_settings/lu_settings_file.h"

#include "platform/paths.h"

namespace debugger {

std::filesystem::path LuDebuggingSettingsPath()
{
    return platform::ResolveUserPath(kLuDebuggingFileName, platform::ProgramFolder());
}

} // namespace debugger
