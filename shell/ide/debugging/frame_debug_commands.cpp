#include "ide/debugging/frame_debug_commands.h"

#include "ide/debugging/debug_command_states.h"
#include "ide/frame/main_frame.h"

#include "commands/command_target.h"
#include "commands/menu_command_ids.h"
#include "engine/debugger_engine.h"

#include <functional>

namespace shell {

using debugger::DebugCommand;

void FrameDebugCommands::AddTo(CommandMap& commands)
{
    debugger::DebugCommands& debug = engine_.Commands();
    const auto add = [this, &commands](int id, DebugCommand command, std::function<void()> run) {
        commands.Add(id, std::move(run),
                     [this, command] { return DebugCommandStateOf(command, run_, frame_.AssemblyView()); });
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

void FrameDebugCommands::ShowCurrentLine()
{
    frame_.ShowPackedPosition(image_.CurrentPosition().Packed());
}

} // namespace shell
