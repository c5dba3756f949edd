// The state of a frame command that the debugger's enabling rules decide,
// from the program's facts: the debugger's flags, the active view and the
// last build.
#pragma once

#include "commands/command_target.h"
#include "run_control/command_rules.h"

namespace shell {

class RunParts;

debugger::DebugCommandFacts DebugCommandFactsOf(RunParts& run, bool assemblyView);
CommandState DebugCommandStateOf(debugger::DebugCommand command, RunParts& run, bool assemblyView);

} // namespace shell
