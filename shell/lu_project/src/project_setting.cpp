/*
 * Loads and saves the project choices kept in a .prj file beside the build target. Loading fills
 * in defaults for what is not stored, and saving reports a failed write in a message box. Both do
 * nothing with the file when the target is empty.
 */
#include "lu_project/project_setting.h"

#include "paths/app_message.h"
#include "paths/path_parts.h"
#include "platform/ini_file.h"

namespace shell {
namespace {

platform::IniFile SettingsFile(std::string_view buildTarget) { return platform::IniFile(ChangeFileExt(buildTarget, ".prj")); }

} // namespace

ProjectSettingData LoadProjectSetting(std::string_view buildTarget, std::string_view programFolder,
                                      std::string_view cpuType)
{
    ProjectSettingData data;
    if (buildTarget.empty())
        return data;
    data.targetFile = ChangeFileExt(buildTarget, ".bin");
    const platform::IniSnapshot settings = SettingsFile(buildTarget).Snapshot();
    // Any nonzero number counts as on, so a stored 2 does too.
    data.useEmulator = settings.ReadInt("General", "UseEmulator", 0) != 0;
    data.useKeyboard = settings.ReadInt("Simulator", "UseKeyboard", 0) != 0;
    data.panelFile = settings.ReadString("Simulator", "KbdFilePathName");
    // programFolder is joined as it is and must end with a separator.
    if (data.panelFile.empty())
        data.panelFile = std::string(programFolder) + "Template/KBDFiles/" + std::string(cpuType) + "/KeyboardPanel.kbd";
    return data;
}

bool SaveProjectSetting(std::string_view buildTarget, const ProjectSettingData& data)
{
    if (buildTarget.empty())
        return false;
    platform::IniFile settings = SettingsFile(buildTarget);
    bool written = settings.WriteString("General", "UseEmulator", data.useEmulator ? "1" : "0");
    if (data.useKeyboard) {
        // An empty panel becomes the target's own, t.kbd for t.asm.
        const std::string panel = data.panelFile.empty() ? ChangeFileExt(buildTarget, ".kbd") : data.panelFile;
        // The && chain skips further writes once one has failed.
        written = written && settings.WriteString("Simulator", "UseKeyboard", "1") &&
                  settings.WriteString("Simulator", "KbdFilePathName", panel);
    } else {
        // The stored panel path is left alone, so it is there when the keyboard is turned on
        // again.
        written = written && settings.WriteString("Simulator", "UseKeyboard", "0");
    }
    if (!written)
        AppMessageBox(settings.LastError());
    return written;
}

} // namespace shell
