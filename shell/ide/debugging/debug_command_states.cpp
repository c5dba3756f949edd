/*
 * Collects the program's present state into one set of facts and lets debugger::RuleOf decide a
 * command's state from it. The facts are gathered anew on each call, so nothing here needs
 * resetting when a run or build ends.
 */
#include "ide/debugging/debug_command_states.h"

#include "build_commands/build_commands.h"
#include "ide_core/ide_debugger.h"
#include "ide_core/run_parts.h"
#include "project/project_lists.h"

namespace shell {

debugger::DebugCommandFacts DebugCommandFactsOf(RunParts& run, bool assemblyView)
{
    IdeDebugger& debugger = run.Debugger();
    const BuildCommands* build = run.Build();
    debugger::DebugCommandFacts facts;
    facts.busy = debugger.Busy();
    facts.sessionActive = debugger.SessionActive();
    facts.usbIceConnected = debugger.IceLinkActive();
    facts.luEmulatorMode = debugger.LuEmulatorMode();
    facts.luSourceActive = debugger.LuSourceActive();
    facts.assemblyView = assemblyView;
    // Build() may be null; the test comes first, and without build commands the last build counts
    // as not succeeded.
    facts.lastBuildSucceeded = build && build->flags.buildOk;
    facts.projectOpen = CurrentProject().projectOpen;
    return facts;
}

CommandState DebugCommandStateOf(debugger::DebugCommand command, RunParts& run, bool assemblyView)
{
    const debugger::DebugCommandState state = debugger::RuleOf(command, DebugCommandFactsOf(run, assemblyView));
    return CommandState{state.enabled, state.checked};
}

} // namespace shell
