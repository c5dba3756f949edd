/*
 * Binds the menu's debug command ids to handlers in the debugger engine and supplies the facts
 * that decide whether each action is enabled or checked. A triggered command goes straight to its
 * handler, while a state request gathers the facts anew and puts them through the engine's rule.
 * Nothing is cached between the two, so the state follows the run record.
 */
#include "ide/debugging/frame_debug_commands.h"

#include "ide/frame/main_frame.h"

#include "build_commands/build_commands.h"
#include "commands/command_target.h"
#include "commands/menu_command_ids.h"
#include "engine/debugger_engine.h"
#include "ide_core/run_parts.h"
#include "project/project_lists.h"

#include <functional>

namespace shell {

using debugger::DebugCommand;

void FrameDebugCommands::AddTo(CommandMap& commands)
{
    debugger::DebugCommands& debug = engine_.Commands();
    // Pairs a handler with its state rule. The stored callbacks keep this object and the engine's
    // command object by address, so both must stay alive while the map can call them; the command
    // itself is captured by value.
    const auto add = [this, &commands](int id, DebugCommand command, std::function<void()> run) {
        commands.Add(id, std::move(run), [this, command] {
            const debugger::DebugCommandState state = debugger::RuleOf(command, Facts());
            return CommandState{state.enabled, state.checked};
        });
    };
    add(ID_DEBUG_RESET, DebugCommand::Reset, [&debug] { debug.OnDebugReset(); });
    add(ID_STEP_INTO, DebugCommand::StepInto, [&debug] { debug.OnDebugStepInto(); });
    add(ID_STEP_OVER, DebugCommand::StepOver, [&debug] { debug.OnDebugStepOver(); });
    add(ID_STEP_OUT, DebugCommand::StepOut, [&debug] { debug.OnDebugStepOut(); });
    add(ID_DEBUG_GO, DebugCommand::Go, [&debug] { debug.OnDebugGo(); });
    add(ID_GO_OR_BREAK, DebugCommand::GoOrBreak, [&debug] { debug.OnDebugGoOrBreak(); });
    add(ID_DEBUG_BREAK, DebugCommand::Break, [&debug] { debug.OnDebugBreak(); });
    add(ID_STOP_DEBUGGING, DebugCommand::StopDebugging, [&debug] { debug.OnStopDebugging(); });
    add(ID_ANIMATE_SINGLE, DebugCommand::AnimateSingle, [&debug] { debug.OnAnimateStepInto(); });
    add(ID_ANIMATE_STEP_OVER, DebugCommand::AnimateStepOver, [&debug] { debug.OnAnimateStepOver(); });
    add(ID_SHOW_NEXT_STATEMENT, DebugCommand::ShowCurrentLine, [this] { ShowCurrentLine(); });
}

debugger::DebugCommandFacts FrameDebugCommands::Facts() const
{
    const debugger::DebugRunState& run = engine_.Run();
    const BuildCommands* build = run_.Build();
    debugger::DebugCommandFacts facts;
    facts.busy = run.busy != 0;
    facts.sessionActive = run.sessionActive != 0;
    facts.usbIceConnected = run.usbIceConnected != 0;
    facts.luEmulatorMode = run.luEmulatorMode != 0;
    facts.luSourceActive = run.luSourceActive != 0;
    facts.assemblyView = frame_.AssemblyView();
    // Without build commands this fact is false, the same as after a build that did not succeed.
    facts.lastBuildSucceeded = build && build->flags.buildOk;
    facts.projectOpen = CurrentProject().projectOpen;
    return facts;
}

// Uses the image's packed current position, so it shows where the debugger stands, not where the
// cursor is.
void FrameDebugCommands::ShowCurrentLine()
{
    frame_.ShowPackedPosition(image_.CurrentPosition().Packed());
}

} // namespace shell
