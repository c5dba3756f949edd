/*
 * Registers the emulator option commands in one map. Handlers and state callbacks fetch the
 * settings through `options` at each call instead of keeping a pointer, so commands added before
 * the settings load come alive with them. `debugger` is captured by reference and must outlive the
 * handlers.
 */
#include "ide/app/option_commands.h"

#include "commands/command_ids.h"
#include "commands/command_target.h"
#include "ide_core/ide_debugger.h"
#include "settings/ide_options.h"
#include "target_dialogs/clock_control_dialog.h"

namespace shell {

void AddOptionCommands(CommandMap& commands, std::function<IdeOptions*()> options, std::function<QWidget*()> owner,
                       IdeDebugger& debugger, std::function<void(int)> optimizationChosen)
{
    // Shared by the three radio-like ranges below; without settings the test stops before
    // IsChecked and answers disabled and unchecked.
    const auto checked = [options](int id) {
        IdeOptions* current = options();
        return CommandState{current != nullptr, current && current->IsChecked(id)};
    };
    commands.Add(ID_EV_POWER_CLOSE, ID_EV_POWER_5V0, [options](int id) { options()->SetEvPower(id); }, checked);
    commands.Add(
        ID_OPTIMIZATION_DISABLE, ID_OPTIMIZATION_ENABLE,
        [options, optimizationChosen](int id) {
            options()->SetOptimization(id);
            // Reads the value back after storing it, so the callback gets the kept option and not
            // the command id.
            optimizationChosen(options()->Optimization());
        },
        checked);
    commands.Add(
        ID_RD_SWBRK_DISABLE, ID_RD_SWBRK_BYPASS,
        [options, &debugger](int id) {
            int previous = 0;
            options()->SetReadBreakMode(id, &previous);
            // The session decides what a change between DISABLE and a read mode
            // undoes; the ICE takes the mode at the next download.
            debugger.ReadBreakModeChanged(previous, options()->ReadBreakMode());
        },
        checked);
    commands.Add(
        ID_EV_CLOCK_CONTROL,
        [options, owner] {
            IdeOptions& current = *options();
            // The dialog edits this copy, so a cancelled dialog leaves the kept clock as it was.
            views::ClockSetting setting{current.EvClockSelection(), current.EvClock()};
            if (views::RunClockControlDialog(owner(), setting))
                current.SetEvClock(setting.value, setting.range);
        },
        [options] { return CommandState{options() != nullptr, false}; });
}

} // namespace shell
