/*
 * Runs one assembly from a file name to an exit status, with no window. Start-up, settings and the
 * file's extension are checked first, and a failure there returns 1 before an assembler exists.
 * After that the console, error table, memory and state are built as locals, wired together and
 * handed to the build commands, whose buildOk flag decides the result.
 */
#include "silent_assembly.h"

#include "assembler_host_services.h"
#include "console_host.h"
#include "unattended_start.h"
#include "vawen_audio_converter.h"

#include "assembler/asm_state.h"
#include "assembler/layer_wiring.h"
#include "build/build_commands.h"
#include "paths/app_message.h"
#include "paths/path_parts.h"
#include "platform/paths.h"
#include "project/project_lists.h"
#include "settings/ide_settings_load.h"

#include <cstdio>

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

    // The host made below points at the console, the debugger hooks and the audio converter, so
    // all three are declared before the state and outlive it.
    ConsoleAsmHost console(stdout, settings.device.codeOverWrite);
    assembler::NullDebuggerHooks debugger;
    VawenAudioConverter audio;
    assembler::ErrorTable errors;
    assembler::LoadErrorMessageOverrides(errors, programFolder, console);
    const std::unique_ptr<assembler::SimulatorMemory> memory = assembler::CreateSimulatorMemory();
    assembler::AsmState state(*memory, errors, console.Host(debugger, &audio));
    assembler::WireAssemblerLayers(state);
    AssemblerHostServices services(state);
    SetHostAssemblerServices(&services);

    state.build.fileOnCommandLine = true;
    ProjectLists& project = CurrentProject();
    project.buildTarget = source.string();
    BuildCommands commands(state, project);
    commands.flags.hiddenMode = true;
    commands.AssembleWithChecksumPass(true);
    // The services object is a local: left installed, the pointer would dangle once this function
    // returns.
    SetHostAssemblerServices(nullptr);
    std::fflush(stdout);
    return commands.flags.buildOk ? 0 : 1;
}

} // namespace shell
