// The preparation of a debug start on a Lu source: the Lu debug information
// of the last Lu build, and for Go the emulator settings of the build
// target's .prj with the emulator plug-in modules they ask for. GUI thread.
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
    // Reloads the .DBG of the last Lu build.
    void LoadRecordedDebugInfo();

    // [General] UseEmulator and [Simulator] UseKeyboard of the build target's .prj equal 1.
    bool ReadUseEmulator();
    bool ReadUseKeyboard();
    // Go's reading of the Lu settings: luEmulatorMode and useKeyboardPanel;
    // in emulator mode the modules are loaded (again when the keyboard
    // setting changed since the last Go) and connected. False when the Go
    // must end here.
    bool PrepareGo();

    bool LoadLuEmulatorModules();
    bool ConnectLuEmulatorModules();

    bool ModulesLoaded() const { return modulesLoaded_; }

private:
    std::string LuSettingsPath();
    std::optional<std::string> KeyboardPanel();

    EngineContext& context_;
    // The frame's values: the modules are loaded for the current settings;
    // useKeyboardPanel before the last Go read the settings; the panel's file.
    bool modulesLoaded_ = false;
    int previousKeyboardSetting_ = 0;
    std::string keyboardPanelFile_;
};

} // namespace debugger
