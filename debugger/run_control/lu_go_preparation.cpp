/*
 * Gets a debug start ready from files beside the sources: .DBG and .BIN beside the Lu source, .prj
 * and .LU beside the build target. PrepareSessionTarget reads the settings into the shared run
 * state and, in emulator mode, loads the modules if needed and connects them on each start.
 * TakeProgramKind sets the Lu flags after a build, which must precede the choice of debug
 * information to load.
 */
#include "run_control/lu_go_preparation.h"

#include "assembler/chip_config.h"
#include "lu_debug_info/lu_debug_info.h"
#include "paths/app_message.h"
#include "paths/file_checks.h"
#include "paths/path_parts.h"
#include "paths/program_paths.h"
#include "platform/ini_file.h"
#include "platform/no_case.h"
#include "platform/paths.h"

#include <algorithm>

namespace debugger {
namespace {

platform::IniFile UserIni(std::string_view path) { return platform::IniFile(platform::ResolveUserPath(path)); }

// A missing file, a missing key and a value other than 1 all give false.
bool SettingIsOne(std::string_view settingsPath, std::string_view section, std::string_view key)
{
    if (!shell::FileExists(settingsPath))
        return false;
    return UserIni(settingsPath).ReadInt(section, key, 0) == 1;
}

} // namespace

// The checks run only while the debug information is stale; otherwise the answer is true without a
// look at the ini file or the document.
bool LuGoPreparation::PrepareLuDebugInfo()
{
    if (!LuDebugInfoStale)
        return true;
    LuDebugInfo& info = context_.hosts.luInfo;
    if (!info.IniFileExists()) {
        shell::AppMessageBox("The Lu Debugger ini file dose not exist!");
        return false;
    }
    if (context_.hosts.shell.ActiveDocumentModified()) {
        shell::AppMessageBox("The Lu file has benn modified! Please rebuild!");
        return false;
    }
    info.Load(DebugInfoPath());
    return true;
}

void LuGoPreparation::LoadRecordedDebugInfo() { context_.hosts.luInfo.Load(DebugInfoPath()); }

// A path loaded before wins, even when another Lu source was opened since. With none, a last
// source demo.LU gives demo.DBG.
std::string LuGoPreparation::DebugInfoPath()
{
    const std::string& loaded = context_.hosts.luInfo.LastPath();
    return loaded.empty() ? shell::ChangeFileExt(context_.hosts.shell.LastLuSourcePath(), ".DBG") : loaded;
}

std::string LuGoPreparation::LuSettingsPath()
{
    return shell::ChangeFileExt(context_.hosts.shell.BuildTargetPath(), ".prj");
}

bool LuGoPreparation::ReadUseEmulator() { return SettingIsOne(LuSettingsPath(), "General", "UseEmulator"); }

bool LuGoPreparation::ReadUseKeyboard() { return SettingIsOne(LuSettingsPath(), "Simulator", "UseKeyboard"); }

// No value means the panel is off. With the panel on, the result is the file name that
// LoadLuEmulatorModules read last, so that method must have run first.
std::optional<std::string> LuGoPreparation::KeyboardPanel()
{
    if (!context_.run.useKeyboardPanel)
        return std::nullopt;
    return keyboardPanelFile_;
}

bool LuGoPreparation::LoadLuEmulatorModules()
{
    const std::filesystem::path deviceSettings = assembler::DeviceSettingsPath();
    const std::string chipIndex =
        shell::MakeProgramRelativePath(platform::IniFile(deviceSettings).ReadString("Chip", "ChipIndexFile"));
    const platform::IniSnapshot index(platform::ResolveUserPath(chipIndex));
    // Every chip takes a line of the section: a larger count is not believed.
    const long lines = static_cast<long>(index.ReadSection("Chip").size());
    // With Count 500 and 12 lines in the section, the loop looks at 12 entries; a count of 0 looks
    // at none and leaves the profile empty.
    const long count = std::min(index.ReadInt("Chip", "Count", 0), lines);
    const std::string chipName = context_.hosts.image.ChipName();
    std::string chipProfile;
    for (long i = 0; i < count; ++i) {
        const std::string chip = "Chip" + std::to_string(i);
        const std::string name = index.ReadString("Chip", chip + "-Name");
        // The entry's name need only be the start of the chip's name, and the first match wins:
        // for chip AB12X, an entry AB1 listed before AB12 is taken. A longer name must therefore
        // stand first in the index.
        if (platform::StartsWithNoCase(chipName, name)) {
            chipProfile = shell::ReplaceFileName(chipIndex, index.ReadString("Chip", chip + "-Profile"));
            break;
        }
    }
    // Must be read before the call below, since KeyboardPanel returns this member.
    keyboardPanelFile_ = UserIni(LuSettingsPath()).ReadString("Simulator", "KbdFilePathName");
    return context_.hosts.lu.LoadModules(deviceSettings.string(), chipProfile, KeyboardPanel());
}

bool LuGoPreparation::ConnectLuEmulatorModules()
{
    // The simulator runs what the last Lu build wrote: the .BIN beside its .ASM.
    LuEmulatorModules& lu = context_.hosts.lu;
    // The image is loaded first; if that fails, the modules are not connected.
    return lu.SimLoadImage(shell::ChangeFileExt(context_.hosts.shell.LastLuSourcePath(), ".BIN")) &&
           lu.ConnectModules(KeyboardPanel());
}

void LuGoPreparation::TakeProgramKind(bool sessionStarts)
{
    DebugRunState& run = context_.run;
    // A Lu build's target is the .ASM beside its script.
    const std::string target = context_.hosts.shell.BuildTargetPath();
    run.luScriptProgram = !target.empty() && shell::FileExists(shell::ChangeFileExt(target, ".LU")) ? 1 : 0;
    // A program without a script clears both flags even in a standing session; a script's program
    // sets them only when a session starts.
    if (!run.luScriptProgram || sessionStarts) {
        run.luSourceActive = run.luScriptProgram.load();
        run.lastBuildWasLu = run.luScriptProgram.load();
    }
}

bool LuGoPreparation::PrepareSessionTarget()
{
    DebugRunState& run = context_.run;
    run.luEmulatorMode = ReadUseEmulator() ? 1 : 0;
    // Saved before the setting is read again, so the comparison below can see a change from 0 to 1
    // or back.
    previousKeyboardSetting_ = run.useKeyboardPanel;
    run.useKeyboardPanel = ReadUseKeyboard() ? 1 : 0;
    if (!run.luEmulatorMode)
        return true;
    if (!modulesLoaded_) {
        if (!LoadLuEmulatorModules())
            return false;
        // Set only after a successful load, so a failed one is tried again at the next start.
        modulesLoaded_ = true;
    } else if (previousKeyboardSetting_ != run.useKeyboardPanel) {
        // Cleared before the reload: if that fails, the next start takes the first-load branch and
        // does not unload a second time.
        modulesLoaded_ = false;
        context_.hosts.lu.UnloadModules();
        if (!LoadLuEmulatorModules())
            return false;
        previousKeyboardSetting_ = run.useKeyboardPanel;
        modulesLoaded_ = true;
    }
    return ConnectLuEmulatorModules();
}

} // namespace debugger
