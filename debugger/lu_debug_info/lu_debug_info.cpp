/*
 * Loads a .DBG by emptying the old lists, reading the variables and then feeding the bytes to the
 * reader. A CPU type line met there calls back into this object, which fills the chip values from
 * the settings file. The stale flag is cleared only at the end, so a load that returns early
 * leaves it as it was.
 */
#include "lu_debug_info/lu_debug_info.h"

#include "lu_debug_settings/lu_settings_file.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/regular_file.h"

namespace debugger {

std::atomic<bool> LuDebugInfoStale{true};

LuDebugInfo::LuDebugInfo()
    : reader_([this](std::string_view cpuType) {
          LoadChipSection(platform::IniFile(SettingsFilePath()), cpuType, chip_, data_.widestName);
      })
{
}

std::filesystem::path LuDebugInfo::SettingsFilePath() const
{
    return LuDebuggingSettingsPath();
}

bool LuDebugInfo::IniFileExists() const
{
    return platform::IniFile(SettingsFilePath()).Exists();
}

void LuDebugInfo::Load(std::string_view dbgPath)
{
    std::optional<std::string> bytes = platform::ReadRegularFile(platform::ResolveUserPath(dbgPath));
    if (!bytes || !IniFileExists())
        return;

    data_.tables.Clear();
    data_.inputStates.clear();
    chip_.ports.clear();
    chip_.inputPorts.clear();
    chip_.outputPorts.clear();
    chip_.inputStateMemMap.clear();
    variables_ = LoadVariables(platform::IniFile(SettingsFilePath()), deviceCpuType_);

    if (dbgPath != lastPath_)
        breakpoints_.Clear();
    lastPath_ = dbgPath;
    // Must precede the read, during which port and state names widen it again.
    data_.widestName = 10;

    reader_.Read(*bytes, data_);

    newData_ = true;
    LuDebugInfoStale = false;
}

} // namespace debugger
