/*
 * Reads the report address from the settings in the program folder and hands it, with the
 * program's name and that folder, to the crash report library.
 */
#include "crash_reporting.h"

#include "crash_report/crash_reporter.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "settings/settings_files.h"

namespace shell {

void InstallProgramCrashReporter()
{
    const std::filesystem::path& folder = platform::ProgramFolder();
    const std::string address = platform::IniFile(DeviceSettingsPath(folder)).ReadString("CrashReport", "Address");
    crash_report::InstallCrashReporter({"Varlo IDE", address, folder});
}

} // namespace shell
