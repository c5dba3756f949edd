/*
 * Connects the read-break mode commands to the settings and the debugger, and gives the same ids
 * their checkable actions. A choice is stored first, then passed on with the mode it replaced; the
 * check mark is read from the settings.
 */
#include "ide/app/read_break_option.h"

#include "ide/menus/command_registry.h"

#include "commands/command_ids.h"
#include "commands/command_target.h"
#include "ide_core/ide_debugger.h"
#include "settings/ide_options.h"

#include <QString>

namespace shell {

void AddReadBreakOption(CommandMap& commands, std::function<IdeOptions*()> options, IdeDebugger& debugger)
{
    commands.Add(
        ID_RD_SWBRK_DISABLE, ID_RD_SWBRK_BYPASS,
        [options, &debugger](int id) {
            IdeOptions* kept = options();
            // Settings that are not loaded make the command do nothing, and the debugger hears of
            // no change.
            if (!kept)
                return;
            // SetReadBreakMode fills this in, since the old mode can't be read once the new one is
            // stored.
            int previous = 0;
            kept->SetReadBreakMode(id, &previous);
            debugger.ReadBreakModeChanged(previous, kept->ReadBreakMode());
        },
        [options](int id) {
            const IdeOptions* kept = options();
            return CommandState{kept != nullptr, kept && kept->IsChecked(id)};
        });
}

void RegisterReadBreakActions(CommandRegistry& registry)
{
    registry.Register(ID_RD_SWBRK_DISABLE, QStringLiteral("Disable S/W Break"), true);
    registry.Register(ID_RD_SWBRK_DETECT, QStringLiteral("Detect Read S/W Break"), true);
    registry.Register(ID_RD_SWBRK_BYPASS, QStringLiteral("Bypass Read S/W Break"), true);
}

} // namespace shell
