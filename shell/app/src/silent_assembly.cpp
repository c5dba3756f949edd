/*
 * Runs one assembly without a window and returns its exit status. The start-up steps come first
 * and return 1 on failure; then a session supplies the assembler state, and the build commands
 * work on it and the current project.
 */
#include "app/silent_assembly.h"

#include "app/assembler_session.h"
#include "app/unattended_start.h"
#include "build_commands/build_commands.h"
#include "paths/app_message.h"
#include "paths/path_parts.h"
#include "platform/paths.h"
#include "project/project_lists.h"
#include "settings/ide_settings_load.h"

namespace shell {

namespace {

// A batch run keeps no project or debugger state.
class BatchStartupHost : public SettingsStartupHost {};

} // namespace

int RunSilentAssembly(const std::string& file)
{
    const std::optional<std::filesystem::path> started = StartUnattendedRun(file);
    if (!started)
        return 1;
    const std::filesystem::path& source = *started;
    const std::filesystem::path& programFolder = platform::ProgramFolder();
    BatchStartupHost startup;
    IdeSettings settings(programFolder);
    if (!LoadIdeSettings(programFolder, startup, settings))
        return 1;
    if (!HasExtension(source.string(), {".ASM"})) {
        AppMessageBox("The filename can't be accessed !!!");
        return 1;
    }

    // The session is declared before the commands that use its state, so it is destroyed after
    // them. Its destructor puts back the earlier services and flushes standard output on return.
    AssemblerSession assembler(programFolder, settings.device.codeOverWrite, true);
    assembler.State().build.fileOnCommandLine = true;
    ProjectLists& project = CurrentProject();
    project.buildTarget = source.string();
    BuildCommands commands(assembler.State(), project);
    commands.flags.hiddenMode = true;
    commands.AssembleWithChecksumPass(true);
    return commands.flags.buildOk ? 0 : 1;
}

} // namespace shell
