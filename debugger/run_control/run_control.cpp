/*
 * Carries out run operations and cursor commands in a fixed order: build, make sure a session
 * stands, choose the back end's action, then run it. In the trace state the action is called on
 * the caller's thread; otherwise StartRun records it in the shared run state and RunThreadProc
 * performs it on a worker. The flags busy, targetRunning and runThreadActive tell the other
 * threads how far a run has come, so the order in which they are set and cleared matters. Stopping
 * works through stopFlag and a wait for busy to fall.
 */
#include "run_control/run_control.h"

#include "paths/app_message.h"
#include "platform/message_box.h"
#include "run_control/lu_go_preparation.h"
#include "session/debug_session.h"
#include "simulator/sim_run_error_text.h"

#include <chrono>
#include <string>

namespace debugger {

using namespace std::chrono_literals;

// An active session that is no longer current still counts while the shell is in the trace state.
bool RunControl::SessionStands()
{
    const DebugRunState& run = context_.run;
    return run.sessionActive && (run.sessionCurrent || context_.hosts.shell.RunState() == kTraceRunState);
}

// When no session stands, the call at most launches a session start and returns; the operation
// asked for is not carried out by this call.
void RunControl::RunOperation(int code, bool checkBreakpoints)
{
    DebugRunState& run = context_.run;
    run.stopFlag = 0;
    if (!PrepareRunSession(checkBreakpoints))
        return;
    if (run.usbDeviceChanged) {
        StopForChangedDevice();
        return;
    }
    const RunColumn column =
        ChooseRunColumn(context_.hosts.shell.RunState(), run.usbIceConnected != 0, run.luEmulatorMode != 0);
    if (column == kSimulatorTraceColumn || column == kIceTraceColumn) {
        // No worker is started on this path, so busy and the stop notice, which RunThreadProc
        // would otherwise handle, are managed here. The target work scope closes before busy
        // falls.
        run.busy = 1;
        {
            const TargetWorkScope work(context_.hosts.target);
            context_.actions.Call(TableSlot(code, column));
        }
        run.busy = 0;
        context_.SendStop();
        return;
    }
    // Away from the start of a statement the operation does nothing and shows no message.
    if (AtStatement())
        StartRun(TableSlot(code, column));
}

// The build comes first: breakpoints checked before it would be checked
// against the code of the last build (or none), and lose their lines.
std::optional<bool> RunControl::BuildForSession(bool checkBreakpoints)
{
    if (!context_.hosts.shell.BuildBeforeDebug())
        return false;
    // Taken before TakeProgramKind, which needs to know whether a session is about to start: only
    // then may a script's program set the Lu flags again.
    const bool stands = SessionStands();
    lu_.TakeProgramKind(!stands);
    if (stands) {
        if (checkBreakpoints)
            context_.hosts.target.RevalidateBreakpoints();
        return true;
    }
    // This flag was just set by TakeProgramKind, so it speaks of the program now built and not of
    // the view in front.
    if (context_.run.luSourceActive)
        lu_.LoadRecordedDebugInfo();
    return std::nullopt;
}

bool RunControl::PrepareRunSession(bool checkBreakpoints)
{
    // The condition tests whether there is an answer, not whether it is true: a failed build gives
    // an answer of false and returns here too, while only an empty result goes on to start a
    // session.
    if (const std::optional<bool> decided = BuildForSession(checkBreakpoints))
        return *decided;
    if (!lu_.PrepareSessionTarget())
        return false;
    context_.hosts.shell.SetRunState(6);
    session_.StartSessionThread();
    // The session is still starting on its thread, so the caller must not go on with its
    // operation.
    return false;
}

// Unlike PrepareRunSession, this starts the session on the calling thread and checks the outcome,
// so that a cursor command can continue in the same call.
bool RunControl::EnsureDebugSession()
{
    if (const std::optional<bool> decided = BuildForSession(false))
        return *decided;
    if (!lu_.PrepareSessionTarget())
        return false;
    session_.StartTargetSession();
    if (!context_.run.sessionActive)
        return false;
    if (!context_.hosts.image.CurrentPosition().IsCode()) {
        session_.LeaveDebugMode();
        shell::AppMessageBox(SimRunErrorText(context_.sim), platform::kMsgIconQuestion);
    }
    // Read again, because the session may have been left just above.
    return context_.run.sessionActive != 0;
}

// The slot, the position and the three flags are all written before the worker starts: the worker
// reads the slot, and WaitForWorker would return too early if runThreadActive were still 0.
void RunControl::StartRun(int32_t slot, std::optional<assembler::CodeRecord> target)
{
    DebugRunState& run = context_.run;
    run.pendingAction = slot;
    assembler::CodeRecord position = context_.hosts.image.CurrentPosition();
    position.line = target ? target->line : 0;
    position.file = target ? target->file : 0;
    context_.hosts.image.SetCurrentPosition(position);
    run.busy = 1;
    run.targetRunning = 1;
    run.runThreadActive = 1;
    // Key repeats pile up while a simulated or emulated run holds the target.
    run.keyboardHook = run.usbIceConnected ? 0 : 1;
    ShellServices& shell = context_.hosts.shell;
    context_.OnGui([&shell] { shell.RepaintSourceViews(); });
    context_.workers.StartWorkerThread([this](WorkerLaunch& launch) { RunThreadProc(launch); });
}

void RunControl::RunThreadProc(WorkerLaunch& launch)
{
    DebugRunState& run = context_.run;
    ShellServices& shell = context_.hosts.shell;
    {
        const TargetWorkScope work(context_.hosts.target);
        context_.actions.Call(run.pendingAction);
    }
    // Animate Single and Animate StepOver are one run from their start to
    // their end: the stop of one of their steps does not make the target stand.
    if (run.animateActive && !run.commandThreadActive && shell.RunState() == kRunStateStopped)
        shell.SetRunState(kRunStateRunning);
    run.keyboardHook = 0;
    if (!run.animateActive)
        context_.OnGui([&shell] { shell.StartTypingGuard(); });
    // An animation or command sequence keeps the debugger busy.
    run.busy = run.animateActive.load();
    run.targetRunning = 0;
    context_.MirrorDebugView();
    context_.SendStop();
    launch.HideRunWindow();
    if (!run.busy)
        context_.OnGui([&shell] { shell.CheckEditDocsChangedOutside(); });
    if (run.commandThreadActive)
        run.runEvent.Set();
    // This flag marks the end for WaitForWorker. The event set before it may wake the waiter while
    // the flag is still 1; it then waits again, for at most another kWaitPoll.
    run.runThreadActive = 0;
    // Posted after the end, so that the GUI's next idle pass also enables
    // the commands the stop allows.
    context_.OnGui([&shell] { shell.RepaintSourceViews(); });
}

std::optional<RunControl::CursorTarget> RunControl::LocateCursor(std::string_view path, int line,
                                                                 std::string_view noFileMessage,
                                                                 std::string_view noCodeMessage)
{
    DebugRunState& run = context_.run;
    if (run.usbDeviceChanged) {
        StopForChangedDevice();
        return std::nullopt;
    }
    // The ICE's cursor commands go to this line.
    run.runToLine = line;
    ProgramImage& image = context_.hosts.image;
    const int file = image.FindSourceFileIndex(path);
    if (file == -1) {
        if (!noFileMessage.empty())
            shell::AppMessageBox(noFileMessage, platform::kMsgIconQuestion);
        return std::nullopt;
    }
    const int32_t address = image.FindLine(file, static_cast<uint32_t>(line));
    if (address == -1) {
        shell::AppMessageBox(noCodeMessage, platform::kMsgIconQuestion);
        return std::nullopt;
    }
    return CursorTarget{file, address};
}

void RunControl::RunToCursor(std::string_view path, int line)
{
    DebugRunState& run = context_.run;
    ProgramImage& image = context_.hosts.image;
    run.stopFlag = 0;
    // The empty message makes a file outside the build end the command silently, whereas
    // SetPcToCursor reports it.
    const std::optional<CursorTarget> cursor = LocateCursor(path, line, {}, kCantRunHereMessage);
    if (!cursor || !EnsureDebugSession())
        return;
    // Read once the session stands, since starting one can change the current position.
    assembler::CodeRecord target = image.CurrentPosition();
    target.line = static_cast<uint32_t>(line);
    target.file = static_cast<uint16_t>(cursor->file);
    if (context_.hosts.shell.RunState() == kTraceRunState) {
        // StartRun, which stores the target for the other back ends, is not used in the trace
        // state, so it is stored here.
        image.SetCurrentPosition(target);
        {
            const TargetWorkScope work(context_.hosts.target);
            context_.actions.Call(RunToCursorSlot(run.usbIceConnected ? kIceTraceRunToCursor : kSimTraceRunToCursor));
        }
        context_.SendStop();
        return;
    }
    if (!AtStatement())
        return;
    // The Lu emulator runs to the line's address itself: the simulator has no engine.
    const RunToCursorKind kind = run.luEmulatorMode    ? kLuRunToAddress
                                 : run.usbIceConnected ? kIceRunToCursor
                                                       : kSimRunToCursor;
    StartRun(RunToCursorSlot(kind), target);
}

void RunControl::SetPcToCursor(std::string_view path, int line)
{
    const std::optional<CursorTarget> cursor =
        LocateCursor(path, line, kCantChangePcFileMessage, kCantChangePcHereMessage);
    if (!cursor || !EnsureDebugSession())
        return;
    context_.sim.pc = cursor->address;
    context_.TakePcPosition();
    // The Lu emulator keeps its own pc: only the debugger's copy moves until the next step reads it.
    if (context_.run.usbIceConnected)
        context_.hosts.target.IceSetPcToCursor();
    else
        SimClearHistory(context_.sim);
    context_.MirrorDebugView();
    context_.SendStop();
}

// Asks the run to stop, waits for busy to fall and only then leaves debug mode. The waits process
// events, so the GUI thread is not blocked meanwhile. After 100 ms and a further 1000 ms without
// an end the user is asked; Cancel returns with the session still in place.
void RunControl::StopDebugging()
{
    DebugRunState& run = context_.run;
    FrameLink& frame = context_.hosts.frame;
    if (run.luEmulatorMode)
        context_.hosts.lu.StopSimulator();
    const auto idle = [&run] { return run.busy == 0; };
    BreakRun();
    if (run.busy)
        frame.WaitProcessingEvents(idle, 100ms);
    while (run.busy) {
        // Asked again in each round, because an operation or command sequence that starts clears
        // stopFlag.
        BreakRun();
        frame.WaitProcessingEvents(idle, 1000ms);
        if (run.busy && shell::AppMessageBox(kStopRetryQuestion, platform::kMsgRetryCancel | platform::kMsgIconQuestion)
                            == platform::kAnswerCancel)
            return;
    }
    if (run.luEmulatorMode)
        context_.sim.pc = 0;
    else
        context_.hosts.target.IceRequestFullConnect();
    session_.LeaveDebugMode();
}

// The user can cancel the stop, so debug mode may still be on when this returns; the callers here
// give up their command either way.
void RunControl::StopForChangedDevice()
{
    shell::AppMessageBox(kUsbChangedMessage);
    StopDebugging();
}

} // namespace debugger
