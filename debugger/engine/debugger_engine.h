// The debugger engine as the program holds it: the run records, the
// run-action table, session control, run control, the animation and the
// command thread, over the hosts the program (or a test) gives it.
#pragma once

#include "engine/engine_context.h"
#include "run_control/animation.h"
#include "run_control/command_thread.h"
#include "run_control/debug_commands.h"
#include "run_control/lu_go_preparation.h"
#include "run_control/run_control.h"
#include "session/debug_session.h"

namespace debugger {

class DebuggerEngine {
public:
    explicit DebuggerEngine(DebuggerHosts hosts);
    // Asks a running operation to stop and waits for the workers a while;
    // one that does not end is left behind.
    ~DebuggerEngine();
    DebuggerEngine(const DebuggerEngine&) = delete;
    DebuggerEngine& operator=(const DebuggerEngine&) = delete;

    DebugRunState& Run() { return context_.run; }
    SimExecState& Sim() { return context_.sim; }
    // The back ends fill their cells when the program is put together.
    RunActionTable& Actions() { return context_.actions; }
    WorkerStarter& Workers() { return context_.workers; }

    DebugSession& Session() { return session_; }
    RunControl& Runs() { return runs_; }
    DebugCommands& Commands() { return commands_; }
    CommandThread& CommandSequence() { return commandThread_; }
    LuGoPreparation& LuPreparation() { return lu_; }
    // For the back ends that run on the engine's records.
    EngineContext& Context() { return context_; }

private:
    EngineContext context_;
    LuGoPreparation lu_{context_};
    DebugSession session_{context_, lu_};
    RunControl runs_{context_, session_, lu_};
    Animation animation_{context_, runs_};
    CommandThread commandThread_{context_, session_, runs_};
    DebugCommands commands_{context_, session_, runs_, animation_, lu_};
};

} // namespace debugger
