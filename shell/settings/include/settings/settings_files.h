// The two settings files of the program folder, named after the chip family:
// the device settings file (maintained with the product) and the IDE state
// file (written by the program).
#pragma once

#include <filesystem>
#include <string_view>

namespace shell {

inline constexpr std::string_view kFamilyName = "VARLO40K";
inline constexpr std::string_view kDeviceSettingsFileName = "VARLO40K.INI";
inline constexpr std::string_view kIdeStateFileName = "VARLO40K.IN2";

// The file in `programFolder`, its name matched without regard to case.
std::filesystem::path DeviceSettingsPath(const std::filesystem::path& programFolder);
std::filesystem::path IdeStatePath(const std::filesystem::path& programFolder);

} // namespace shell
