// The emulator option commands of the Debug menus: read-break mode, E.V.
// power, optimisation (each checks the entry of its current value) and E.V.
// Clock Control, each kept for the run and written into the IDE state file.
#pragma once

#include <functional>

class QWidget;

namespace shell {

class CommandMap;
class IdeDebugger;
class IdeOptions;

// `options` answers null while the settings are not loaded (the commands are then off).
// `optimizationChosen` gets the new OPTIMIZATION value, for the next build.
void AddOptionCommands(CommandMap& commands, std::function<IdeOptions*()> options, std::function<QWidget*()> owner,
                       IdeDebugger& debugger, std::function<void(int)> optimizationChosen);

} // namespace shell
