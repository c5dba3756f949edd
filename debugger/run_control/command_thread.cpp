/*
 * Runs a command sequence on a thread of its own: an optional assemble, then the session start,
 * then Go, with a wait for the worker of each of the last two. The command code is shared state
 * that the loop reads again after a pass, so a code stored meanwhile gives another round. A set
 * stopFlag ends the sequence between two steps.
 */
#include "run_control/command_thread.h"

#include "run_control/run_control.h"
#include "session/debug_session.h"

namespace debugger {

// The code is stored before the test for a running thread, so a call during a sequence replaces
// kCommandRunning instead of starting a second thread. A 7 stored while Go runs, for example,
// makes the next round close the frame.
void CommandThread::StartCommandThread(int code)
{
    DebugRunState& run = context_.run;
    run.commandCode = code;
    if (run.commandThreadActive)
        return;
    run.commandThreadActive = 1;
    // Read here because the thread sets busy itself and could not tell its own mark from an
    // earlier run's.
    const bool wasBusy = run.busy != 0;
    context_.workers.StartThread([this, wasBusy] { CommandThreadProc(wasBusy); });
}

void CommandThread::WaitForWorker()
{
    // The event wakes the wait; the flag tells the end, so a set left over
    // from an earlier worker cannot end it early.
    while (context_.run.runThreadActive)
        context_.run.runEvent.WaitFor(kWaitPoll);
}

void CommandThread::CommandThreadProc(bool wasBusy)
{
    DebugRunState& run = context_.run;
    // A run that was on when the sequence began must end first, also one
    // that never ends by the event.
    if (wasBusy) {
        while (run.busy)
            run.runEvent.WaitFor(kWaitPoll);
    }
    // Cleared only after the earlier run has ended, so the stop that ended it does not end this
    // sequence too.
    run.stopFlag = 0;
    run.busy = 1;
    // RunThreadProc copies this flag into busy when a run ends, which keeps the debugger busy
    // between the steps.
    run.animateActive = 1;
    do {
        if (run.commandCode == kCommandClose) {
            run.commandThreadActive = 0;
            run.animateActive = 0;
            run.busy = 0;
            context_.hosts.frame.PostClose();
            return;
        }
        if (run.commandCode == kCommandAssembleFirst)
            DispatchCommandCode(kDispatchAssemble);
        if (run.stopFlag)
            break;
        run.commandCode = kCommandRunning;
        DispatchCommandCode(kDispatchStartSession);
        if (run.stopFlag)
            break;
        DispatchCommandCode(kGo);
    } while (!run.stopFlag && run.commandCode != kCommandRunning);
    ShellServices& shell = context_.hosts.shell;
    context_.OnGui([&shell] {
        shell.StartTypingGuard();
        shell.CheckEditDocsChangedOutside();
    });
    run.commandThreadActive = 0;
    run.animateActive = 0;
    run.busy = 0;
}

void CommandThread::DispatchCommandCode(int code)
{
    if (code >= kStepInto && code <= kGo) {
        RunOperationOnThread(code);
    } else if (code == kDispatchAssemble) {
        context_.hosts.shell.ClearBuildThreadRequest();
        context_.hosts.frame.Send(FrameNotice(kFrameAssemble, 1, 1));
        // A failed build becomes a stop request, which the check after the dispatch turns into the
        // end of the sequence.
        if (!context_.hosts.shell.LastBuildSucceeded())
            SetStopFlag(context_.run);
    } else if (code == kDispatchStartSession) {
        session_.StartSessionThread();
        WaitForWorker();
    }
}

void CommandThread::RunOperationOnThread(int code)
{
    DebugRunState& run = context_.run;
    const RunColumn column = ChooseRunColumn(context_.hosts.shell.RunState(), run.usbIceConnected != 0, false);
    if (column == kSimulatorTraceColumn) {
        // This action runs on the command thread itself, so no run worker sends the stop and it is
        // sent here.
        context_.actions.Call(TableSlot(code, column));
        context_.SendStop();
    } else if (column == kIceTraceColumn || context_.hosts.image.CurrentPosition().IsStatementStart()) {
        runs_.StartRun(TableSlot(code, column));
    }
    // When no worker was started, runThreadActive is 0 and the wait returns at once.
    WaitForWorker();
}

} // namespace debugger
