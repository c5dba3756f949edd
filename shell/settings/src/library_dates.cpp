/*
 * Compares the modification dates of the files named in the device settings' DATE section with the
 * month/day texts stored there. The first problem found ends the search, and CheckLibraryDates
 * shows it to the user and returns false. A DATE section without entries passes.
 */
#include "settings/library_dates.h"

#include "paths/app_message.h"
#include "platform/ini_file.h"
#include "platform/no_case.h"
#include "platform/paths.h"
#include "settings/settings_files.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace shell {

std::string LibraryDateText(std::filesystem::file_time_type time)
{
    auto system = std::chrono::file_clock::to_sys(time);
    // 28800 seconds are eight hours, added before the conversion to local time: with TZ at UTC, a
    // file of 4 March 20:00 gives "03/05".
    std::time_t seconds = std::chrono::system_clock::to_time_t(system) + 28800;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d", local.tm_mon + 1, local.tm_mday);
    return text;
}

std::optional<std::string> FindLibraryDateProblem(const std::filesystem::path& programFolder)
{
    std::filesystem::path devicePath = DeviceSettingsPath(programFolder);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(devicePath, ec))
        return std::string(kDeviceSettingsFileName) + " load fail";

    platform::IniFile device(devicePath);
    for (const auto& [name, value] : device.ReadSection("DATE")) {
        if (name.empty())
            return "System Error";
        auto time = platform::FileModifiedTime(platform::ResolveUserPath(name, programFolder));
        if (!time)
            return "System Error";
        // Re-read by key, so that of two entries of one name the first counts.
        std::string expected = device.ReadString("DATE", name);
        // The comparison is of text, so the stored date needs its leading zeros: "3/5" does not
        // match "03/05".
        if (!platform::EqualsNoCase(expected, LibraryDateText(*time)))
            return "The date of Lib file is error";
    }
    return std::nullopt;
}

bool CheckLibraryDates(const std::filesystem::path& programFolder)
{
    auto problem = FindLibraryDateProblem(programFolder);
    if (problem)
        ShowSupportMessage(*problem);
    return !problem;
}

} // namespace shell
