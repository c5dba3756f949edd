/*
 * Reads the start-up options of the device settings file into one struct, giving a fallback where
 * a key is missing. Numbers are taken as stored, while words are turned into numbers or flags.
 */
#include "settings/device_options.h"

#include "platform/no_case.h"
#include "settings/setting_values.h"

namespace shell {

DeviceIniOptions ReadDeviceIniOptions(platform::IniFile& device)
{
    DeviceIniOptions options;
    options.highClock = static_cast<int>(device.ReadInt("INI", "HighClock", 0));
    options.lowClock = static_cast<int>(device.ReadInt("INI", "LowClock", 0));
    options.sil = static_cast<int>(device.ReadInt("INI", "SIL", 0));
    std::string splitting = device.ReadString("INI", "SplittingBin");
    options.splittingBin = platform::EqualsNoCase(splitting, "8M") ? 8 : platform::EqualsNoCase(splitting, "4M") ? 4 : 0;
    // The last argument answers for a missing or unknown word: 0 is Enable here, 1 is Disable on
    // the next line.
    options.orgProtect = ParseProtectMode(device.ReadString("INI", "ORG_Protect"), 0);
    options.codeOverWrite = ParseProtectMode(device.ReadString("INI", "Code_OverWrite"), 1);
    options.downLoad = device.ReadString("INI", "DownLoad");
    // This mode writes nothing back, so reading leaves the device file as it was.
    options.zav2UviLog = ReadYesNoSetting("INI", "ZAV2UVI", device, kYesNoDefaultNo) == 1;
    return options;
}

std::string ReadDeviceCpuType(const platform::IniFile& device, std::string_view deviceSection)
{
    return device.ReadString(deviceSection, "CPU_TYPE");
}

} // namespace shell
