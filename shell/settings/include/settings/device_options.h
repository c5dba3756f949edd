// The IDE options of the device settings file's [INI] section that the
// settings load reads at start-up.
#pragma once

#include "platform/ini_file.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace shell {

struct DeviceIniOptions {
    int highClock = 0;
    int lowClock = 0;
    int sil = 0;
    int splittingBin = 0;  // "8M" 8, "4M" 4, else 0
    int orgProtect = 0;    // protect word, default Enable
    int codeOverWrite = 1; // protect word, default Disable
    std::string downLoad;  // the Download tool's file
    bool zav2UviLog = false; // ZAV2UVI "YES": the MIDI conversion logs into ZAV2UVI.LOG
};

DeviceIniOptions ReadDeviceIniOptions(platform::IniFile& device);

// CPU_TYPE of a device model's section, empty when absent.
std::string ReadDeviceCpuType(const platform::IniFile& device, std::string_view deviceSection);

} // namespace shell
