// The command thread of the "-r" switch: start a session, then Go, each
// waited for, unless a stop is asked for in between. It owns busy for its
// whole length.
#pragma once

#include "engine/engine_context.h"

namespace debugger {

class DebugSession;
class RunControl;

// Command codes.
enum CommandCode : int {
    kCommandSessionThenGo = 6, // the only code the command line passes
    kCommandAssembleFirst = 5,
    kCommandClose = 7,
    kCommandRunning = 4,       // set by the thread while its sequence runs
};

// DispatchCommandCode's codes beyond the run operations 0..3.
enum DispatchCode : int {
    kDispatchAssemble = 8,
    kDispatchStartSession = 9,
};

class CommandThread {
public:
    static constexpr std::chrono::milliseconds kWaitPoll{100};

    CommandThread(EngineContext& context, DebugSession& session, RunControl& runs)
        : context_(context), session_(session), runs_(runs)
    {
    }

    void StartCommandThread(int code);

private:
    void CommandThreadProc(bool wasBusy);
    void DispatchCommandCode(int code);
    // Run operations 0..3 on a run worker; waits for it when one was started.
    void RunOperationOnThread(int code);
    // Until the session or run worker started last has ended.
    void WaitForWorker();

    EngineContext& context_;
    DebugSession& session_;
    RunControl& runs_;
};

} // namespace debugger
