// The preparation of a debug start on a Lu source: the Lu debug information
// of the last Lu build, and at every session start the target the build
// target's .prj chooses, with the emulator plug-in modules it asks for. GUI
// thread.
#pragma once

#include "engine/engine_context.h"

#include <optional>
#include <string>

namespace debugger {

class LuGoPreparation {
public:
    explicit LuGoPreparation(EngineContext& context) : context_(context) {}

    // Reloads the .DBG when a Lu translation made it stale. False, after
    // its message, when LuDebugging.ini is missing or the Lu source is
    // modified.
    bool PrepareLuDebugInfo();
    // Reloads the .DBG of the last Lu build (the first time, the one beside
    // the Lu source opened last).
    void LoadRecordedDebugInfo();

    // [General] UseEmulator and [Simulator] UseKeyboard of the build target's .prj equal 1.
    bool ReadUseEmulator();
    bool ReadUseKeyboard();
    // The target of the session about to start, whatever command starts it:
    // luEmulatorMode and useKeyboardPanel from the settings; in emulator
    // mode the modules are loaded (again when the keyboard setting changed
    // since the last start) and connected. False when no session may start.
    bool PrepareSessionTarget();

    bool LoadLuEmulatorModules();
    bool ConnectLuEmulatorModules();

    bool ModulesLoaded() const { return modulesLoaded_; }

    // After the build: whether the program debugged is a Lu script's. A
    // script in front that is not the build target's takes no part: the
    // session is the assembly program's. A session that starts on a
    // script's program debugs the script, whatever view or earlier session
    // on another program set the flags last; a standing one keeps them.
    void TakeProgramKind(bool sessionStarts);

private:
    // The .DBG loaded last; before any, the one beside the Lu source opened last.
    std::string DebugInfoPath();
    std::string LuSettingsPath();
    std::optional<std::string> KeyboardPanel();

    EngineContext& context_;
    // The frame's values: the modules are loaded for the current settings;
    // useKeyboardPanel before the last start read the settings; the panel's file.
    bool modulesLoaded_ = false;
    int previousKeyboardSetting_ = 0;
    std::string keyboardPanelFile_;
};

} // namespace debugger
