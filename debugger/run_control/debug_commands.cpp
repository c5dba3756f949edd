#include "run_control/debug_commands.h"

#include "paths/file_checks.h"
#include "paths/path_parts.h"
#include "platform/no_case.h"
#include "run_control/animation.h"
#include "run_control/lu_go_preparation.h"
#include "run_control/run_control.h"
#include "session/debug_session.h"

namespace debugger {

int DebugCommands::IsActiveViewLuSource()
{
    const std::optional<std::string> path = context_.hosts.shell.ActiveDocumentPath();
    if (!path)
        return -1;
    return shell::HasExtension(*path, {".LU"}) ? 1 : 0;
}

// A run command debugs the build target: a script in front takes part only
// when it is the target's own (or no target is set yet and its build makes
// it one).
int DebugCommands::IsActiveViewTargetScript()
{
    const int lu = IsActiveViewLuSource();
    const std::string target = context_.hosts.shell.BuildTargetPath();
    if (lu != 1 || target.empty())
        return lu;
    const std::string script = context_.hosts.shell.ActiveDocumentPath().value_or(std::string());
    return platform::EqualsNoCase(shell::ChangeFileExt(target, ".LU"), shell::ChangeFileExt(script, ".LU")) ? 1 : 0;
}

void DebugCommands::OnDebugReset()
{
    DebugRunState& run = context_.run;
    if (run.usbDeviceChanged) {
        runs_.StopForChangedDevice();
        return;
    }
    run.runToLine = 0;
    // After a Lu build, Reset in the generated .ASM debugs the Lu source.
    if (IsActiveViewLuSource() != 1) {
        const std::string luSource =
            shell::ChangeFileExt(context_.hosts.shell.ActiveDocumentPath().value_or(std::string()), ".LU");
        if (shell::FileExists(luSource) && run.lastBuildWasLu) {
            context_.hosts.frame.Post(FrameNotice(kFrameActivateFile, 0, 0, luSource));
            run.luSourceActive = 1;
        }
    }
    session_.StartDebugSession();
}

void DebugCommands::Step(int code, int luCode, bool followActiveView)
{
    DebugRunState& run = context_.run;
    if (followActiveView)
        run.luSourceActive = IsActiveViewTargetScript() == 1 ? 1 : 0;
    runs_.RunOperation(run.luEmulatorMode ? luCode : code);
}

void DebugCommands::OnDebugGo()
{
    DebugRunState& run = context_.run;
    const int lu = IsActiveViewTargetScript();
    if (lu == -1)
        return;
    if (lu == 1) {
        run.luSourceActive = 1;
        run.lastBuildWasLu = 1;
        if (!lu_.PrepareLuDebugInfo())
            return;
    } else {
        run.luSourceActive = 0;
    }
    // Without a session this starts one, on the target the settings choose.
    runs_.RunOperation(run.luEmulatorMode ? kLuGo : kGo);
}

// When idle, the breakpoints are checked after the build that Go runs
// first, against the code the run will meet.
void DebugCommands::OnDebugGoOrBreak()
{
    DebugRunState& run = context_.run;
    if (run.luSourceActive) {
        run.lastBuildWasLu = 1;
        if (!lu_.PrepareLuDebugInfo())
            return;
    }
    if (run.busy)
        runs_.BreakRun();
    else
        runs_.RunOperation(run.luEmulatorMode ? kLuGo : kGo, true);
}

void DebugCommands::OnDebugBreak() { runs_.BreakRun(); }

void DebugCommands::OnStopDebugging() { runs_.StopDebugging(); }

void DebugCommands::OnAnimateStepInto() { animation_.StartAnimate(true); }

void DebugCommands::OnAnimateStepOver() { animation_.StartAnimate(false); }

} // namespace debugger
