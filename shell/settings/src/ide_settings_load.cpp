/*
 * Runs the settings part of start-up in a fixed order: start state, audio library, device
 * settings, recent files, last project, assembler tables, transfer service, library dates. Both
 * library steps run with LibraryChecks::Now; with another value they are skipped, and
 * CheckStartLibraries can run the same pair on its own. False means that one of these two steps
 * failed.
 */
#include "settings/ide_settings_load.h"

#include "binder/wave_host_table.h"
#include "platform/ini_file.h"
#include "settings/library_dates.h"
#include "settings/recent_file_list.h"
#include "settings/settings_files.h"
#include "transfer/transfer_hooks.h"

namespace shell {

IdeSettings::IdeSettings(const std::filesystem::path& programFolder)
    : options(platform::IniFile(IdeStatePath(programFolder)))
{
}

bool LoadIdeSettings(const std::filesystem::path& programFolder, SettingsStartupHost& host, IdeSettings& settings,
                     LibraryChecks checks)
{
    const bool now = checks == LibraryChecks::Now;
    host.ResetStartState();
    // Binding comes before the settings are read, so a failure here leaves `settings` and the
    // recent file list as they were.
    if (now && !BindAudioLibrary(programFolder))
        return false;

    platform::IniFile device(DeviceSettingsPath(programFolder));
    settings.device = ReadDeviceIniOptions(device);
    host.EnableErrorLogIfAsked();
    CreateRecentFileList(platform::IniFile(IdeStatePath(programFolder)));
    host.ReopenLastProject();
    host.PrepareAssemblerTables();
    transfer::StartTransferService(IdeStatePath(programFolder));
    settings.options.LoadOptimization();
    SetZav2UviLogPath(settings.device.zav2UviLog ? (programFolder / "ZAV2UVI.LOG").string() : std::string());
    return !now || CheckLibraryDates(programFolder);
}

bool CheckStartLibraries(const std::filesystem::path& programFolder)
{
    return BindAudioLibrary(programFolder) && CheckLibraryDates(programFolder);
}

} // namespace shell
