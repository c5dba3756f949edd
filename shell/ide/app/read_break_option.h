// Commands 32945-32947, the emulator's read software-break option
// ("Disable S/W Break", "Detect Read S/W Break", "Bypass Read S/W Break"):
// no menu entry reaches them. The chosen mode is checked, kept for the run,
// written into the IDE state file at once and handed to the debugger.
#pragma once

#include <functional>

namespace shell {

class CommandMap;
class CommandRegistry;
class IdeDebugger;
class IdeOptions;

// `options` answers null before the settings are loaded; the commands are off then.
void AddReadBreakOption(CommandMap& commands, std::function<IdeOptions*()> options, IdeDebugger& debugger);
// Their actions, checkable, with the option's texts.
void RegisterReadBreakActions(CommandRegistry& registry);

} // namespace shell
