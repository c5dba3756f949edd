// The settings load at start-up: binds vawen, reads the device options, the
// recent files and the remembered options, and checks the library dates.
#pragma once

#include "settings/device_options.h"
#include "settings/ide_options.h"

#include <filesystem>

namespace shell {

// The start-up steps of other parts of the program, run in their place in
// the load; each does nothing here.
class SettingsStartupHost {
public:
    virtual ~SettingsStartupHost() = default;
    // The project state reset, the debugger's session flags cleared.
    virtual void ResetStartState() {}
    // The assembler's .ERR log, when the command line asked for it.
    virtual void EnableErrorLogIfAsked() {}
    // Unless the command line asked for no project state: the debugger's
    // state without a project, and the docking layout of that state.
    virtual void ReopenLastProject() {}
    // The title tip window, the message overrides and the operand tables.
    virtual void PrepareAssemblerTables() {}
};

struct IdeSettings {
    explicit IdeSettings(const std::filesystem::path& programFolder);
    DeviceIniOptions device;
    IdeOptions options;
};

// Whether the load binds vawen and checks the library dates, or leaves both
// to CheckStartLibraries (a window shows first: they can wait).
enum class LibraryChecks { Now, Later };

// False when start-up must end: vawen could not be bound, the device
// settings file is missing or a library date differs (each shown).
bool LoadIdeSettings(const std::filesystem::path& programFolder, SettingsStartupHost& host, IdeSettings& settings,
                     LibraryChecks checks = LibraryChecks::Now);

// Binds vawen, then checks the library dates; false (shown) ends start-up.
bool CheckStartLibraries(const std::filesystem::path& programFolder);

} // namespace shell
