// The Project Setting dialog's data: the emulator and keyboard-panel
// choices kept in a Lu source's own settings file (the build target's name
// with ".prj").
#pragma once

#include <string>
#include <string_view>

namespace shell {

struct ProjectSettingData {
    std::string targetFile; // the build target with ".bin", shown only
    bool useEmulator = false;
    bool useKeyboard = false;
    std::string panelFile;  // the keyboard-panel file
};

inline constexpr std::string_view kKbdFileMissing = "The kbd file not exist !!!";

// The settings of the target's .prj; the defaults without a target. An
// empty panel file becomes <program folder>Template/KBDFiles/<cpu type>/
// KeyboardPanel.kbd.
ProjectSettingData LoadProjectSetting(std::string_view buildTarget, std::string_view programFolder,
                                      std::string_view cpuType);

// Writes [General] UseEmulator and [Simulator] UseKeyboard, with the
// keyboard also KbdFilePathName (an empty panel file: the target with
// ".kbd"). Nothing is written without a target; false when the write
// failed (the reason was shown).
bool SaveProjectSetting(std::string_view buildTarget, const ProjectSettingData& data);

} // namespace shell
