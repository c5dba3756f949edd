/*
 * Builds the version text and the main window's base title from the device settings, and at
 * start-up hands the version text to SetApplicationVersion. Without a program folder
 * StartInProgramFolder returns nullopt before it reads any settings.
 */
#include "settings/main_titles.h"

#include "paths/app_message.h"
#include "paths/program_paths.h"
#include "platform/no_case.h"
#include "platform/paths.h"
#include "settings/settings_files.h"

namespace shell {

MainTitles ReadMainTitles(const platform::IniFile& device)
{
    const platform::IniSnapshot settings = device.Snapshot();
    MainTitles titles;
    titles.versionText = "0.01";
    // TITLE counts only beside VERSION=0.01: with VERSION=0.02 and TITLE=Demo the text stays
    // "0.01".
    if (platform::EqualsNoCase(settings.ReadString("INI", "VERSION"), "0.01")) {
        std::string title = settings.ReadString("INI", "TITLE");
        if (!title.empty())
            titles.versionText = title;
    }
    std::string titleName = settings.ReadString("INI", "TITLENAME");
    if (titleName.empty())
        titleName = kFamilyName;
    titles.baseWindowTitle = titleName + " - " + titles.versionText;
    return titles;
}

std::optional<MainTitles> StartInProgramFolder()
{
    if (!ProgramFolder())
        return std::nullopt;
    MainTitles titles = ReadMainTitles(platform::IniFile(DeviceSettingsPath(platform::ProgramFolder())));
    SetApplicationVersion(titles.versionText);
    return titles;
}

} // namespace shell
