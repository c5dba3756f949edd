#include "session/debug_session.h"

#include "paths/app_message.h"
#include "platform/message_box.h"
#include "run_control/lu_go_preparation.h"
#include "run_window/run_status.h"

namespace debugger {
namespace {

// The wait cursor for the whole length of a session start.
class WaitCursor {
public:
    explicit WaitCursor(EngineContext& context) : context_(context) { Set(true); }
    ~WaitCursor() { Set(false); }

private:
    void Set(bool on)
    {
        ShellServices& shell = context_.hosts.shell;
        context_.OnGui([&shell, on] { shell.SetWaitCursor(on); });
    }
    EngineContext& context_;
};

} // namespace

bool DebugSession::StartDebugSession()
{
    DebugRunState& run = context_.run;
    run.stopFlag = 0;
    if (!context_.hosts.shell.BuildBeforeDebug())
        return false;
    lu_.TakeProgramKind(true);
    if (run.luSourceActive) {
        run.lastBuildWasLu = 1;
        if (!lu_.PrepareLuDebugInfo())
            return false;
    }
    return StartChosenSession();
}

bool DebugSession::StartChosenSession()
{
    if (!lu_.PrepareSessionTarget())
        return false;
    StartSessionThread();
    return true;
}

void DebugSession::StartSessionThread()
{
    DebugRunState& run = context_.run;
    run.busy = 1;
    run.targetRunning = 1;
    run.runThreadActive = 1;
    ShellServices& shell = context_.hosts.shell;
    context_.OnGui([&shell] { shell.RepaintSourceViews(); });
    context_.workers.StartWorkerThread([this](WorkerLaunch& launch) { SessionThreadProc(launch); });
}

void DebugSession::SessionThreadProc(WorkerLaunch& launch)
{
    DebugRunState& run = context_.run;
    ShellServices& shell = context_.hosts.shell;
    StartTargetSession(&launch);
    // Keys typed while the start ran are not taken as text.
    context_.OnGui([&shell] { shell.StartTypingGuard(); });
    run.busy = 0;
    run.targetRunning = 0;
    launch.HideRunWindow();
    context_.OnGui([&shell] { shell.CheckEditDocsChangedOutside(); });
    if (run.commandThreadActive) {
        context_.SendStop();
        run.runThreadActive = 0;
        run.runEvent.Set();
    } else {
        context_.OnGui([&shell] { shell.ArmTitleTipHide(); });
        context_.hosts.frame.Post(FrameNotice(kFrameRunStopped));
        run.runThreadActive = 0;
    }
    // After the stop is shown: a mark the stop left behind goes.
    context_.OnGui([&shell] { shell.RepaintSourceViews(); });
}

void DebugSession::StartTargetSession(WorkerLaunch* launch)
{
    if (context_.run.luEmulatorMode)
        StartLuSession(launch);
    else
        StartIceSession(launch);
}

void DebugSession::BeginSessionStart()
{
    DebugRunState& run = context_.run;
    context_.hosts.target.ClearCodePatches();
    run.sessionCurrent = 1;
    run.quickRestart = run.usbIceConnected && run.sessionActive && run.programStands ? 1 : 0;
    run.programStands = 1;
    run.sessionActive = 1;
}

void DebugSession::StartIceSession(WorkerLaunch* launch)
{
    const WaitCursor cursor(context_);
    DebugRunState& run = context_.run;
    TargetLayers& target = context_.hosts.target;
    const TargetWorkScope work(target);
    BeginSessionStart();
    if (run.quickRestart) {
        const uint32_t now = context_.hosts.clock.ElapsedMs();
        if (now - static_cast<uint32_t>(run.lastStartTime.load()) < kQuickRestartMs)
            run.quickRestart = 0;
        else
            run.lastStartTime = static_cast<int32_t>(now);
    }
    // A start that downloads says so while it goes, whichever command began it.
    if (!run.quickRestart)
        context_.hosts.shell.SetRunState(kRunStateDownload);
    if (!target.IceDetect()) {
        // A lock file of the user's own folders that cannot be made sends
        // nobody to the hardware.
        const std::string lockFailure = target.IceLockFailure();
        Refuse(target.IceInUseElsewhere() ? kIceInUseMessage
               : lockFailure.empty()      ? kNoIceMessage
                                          : std::string_view(lockFailure),
               launch);
        return;
    }
    // An ICE that does not carry the build's chip would run its code as
    // another chip's, and the start would wait for a label never reached.
    if (const std::string refusal = target.IceChipRefusal(context_.hosts.image.ChipName()); !refusal.empty()) {
        Refuse(refusal, launch);
        return;
    }
    if (run.quickRestart) {
        target.RevalidateBreakpoints();
        FinishSessionStart();
        return;
    }
    if (!target.IceDownloadProgram()) {
        run.usbIceConnected = 0;
        Refuse(kNoIceMessage, launch);
        return;
    }
    run.quickRestart = 1;
    run.debugTablesReady = 1;
    PrepareDebugTables();
    target.ResetSymbolScopes();
    RunWindowHooks& runWindow = context_.hosts.runWindow;
    context_.OnGui([&runWindow] { runWindow.ResetLayout(); });
    target.RevalidateBreakpoints();
    FinishSessionStart();
    EnterDebugLayoutOnce();
    run.lastStartTime = static_cast<int32_t>(context_.hosts.clock.ElapsedMs());
}

void DebugSession::StartLuSession(WorkerLaunch* launch)
{
    const WaitCursor cursor(context_);
    DebugRunState& run = context_.run;
    const TargetWorkScope work(context_.hosts.target);
    BeginSessionStart();
    if (!run.luEmulatorMode) {
        Refuse(kNoIceLuMessage, launch);
        return;
    }
    run.debugTablesReady = 1;
    PrepareDebugTables();
    context_.hosts.target.ResetSymbolScopes();
    RunWindowHooks& runWindow = context_.hosts.runWindow;
    context_.OnGui([&runWindow] { runWindow.ResetLayout(); });
    context_.hosts.lu.SimReset();
    context_.hosts.shell.SetRunState(2);
    context_.MirrorDebugView();

    const int32_t start = FindLabelAddress("@@Start");
    if (start == -1) {
        context_.hosts.target.RevalidateBreakpoints();
        shell::AppMessageBox(kNoStartLabelMessage, platform::kMsgIconQuestion);
        return;
    }
    RunEmulatorTo(start);
    // As on the ICE after a Lu build, the session stands at the script's
    // first path, which the template's start jumps to.
    const int32_t init = FindLabelAddress("@@_INIT");
    if (init >= 0 && init != context_.sim.pc && !context_.run.stopFlag)
        RunEmulatorTo(init);
    // The user's breakpoints go on after the start's runs, so that no
    // clearing of a start breakpoint takes one away.
    context_.hosts.target.RevalidateBreakpoints();
    context_.hosts.target.LuSessionStarts();
    ForgetShownValues();
    context_.TakePcPosition();
    context_.MirrorDebugView();
    EnterDebugLayoutOnce();
    run.lastStartTime = static_cast<int32_t>(context_.hosts.clock.ElapsedMs());
}

void DebugSession::RunEmulatorTo(int32_t address)
{
    LuEmulatorModules& lu = context_.hosts.lu;
    lu.SimSetBreakpoint(address);
    lu.SimRun();
    context_.sim.pc = lu.SimGetPc();
    lu.SimClearBreakpoint(address);
}

bool DebugSession::DownloadActiveBinary()
{
    DebugRunState& run = context_.run;
    ShellServices& shell = context_.hosts.shell;
    if (!shell.BuildBeforeDebug())
        return false;
    const std::string image = shell.ActiveBinPath();
    // A session that stood before still stands after.
    const int32_t sessionBefore = run.sessionActive;
    run.sessionActive = 1;
    RunWindowHooks& window = context_.hosts.runWindow;
    context_.OnGui([&window] {
        window.ShowRunning();
        window.SetStatus(kRunStatusDownload);
    });
    TargetLayers& target = context_.hosts.target;
    const bool loaded = !image.empty() && target.IceDetect() && target.IceDownloadFile(image);
    if (loaded)
        run.MarkSessionStale();
    context_.OnGui([&window] { window.HideUnlessLcd(); });
    run.sessionActive = sessionBefore;
    return loaded;
}

void DebugSession::FinishSessionStart()
{
    context_.hosts.target.IceSessionStarts();
    ForgetShownValues();
    context_.hosts.shell.SetRunState(2);
    context_.TakePcPosition();
    context_.MirrorDebugView();
}

void DebugSession::ForgetShownValues()
{
    ShellServices& shell = context_.hosts.shell;
    context_.OnGui([&shell] { shell.ForgetShownValues(); });
}

void DebugSession::PrepareDebugTables()
{
    ShellServices& shell = context_.hosts.shell;
    context_.OnGui([&shell] { shell.SetBarRestoreFlags(); });
    context_.hosts.target.ApplyDebugChipTables();
    context_.hosts.image.SetCurrentPosition({});
}

void DebugSession::EnterDebugLayoutOnce()
{
    if (context_.run.debugLayoutOn)
        return;
    context_.run.debugLayoutOn = 1;
    context_.hosts.frame.Send(FrameNotice(kFrameEnterDebugLayout));
}

// The session is left, and the start's run window gone, before the user
// reads why, so that neither the status bar nor the run window says "ICE"
// or "Download .." beside the message.
void DebugSession::Refuse(std::string_view message, WorkerLaunch* launch)
{
    LeaveDebugMode();
    if (launch)
        launch->HideRunWindow();
    shell::AppMessageBox(message, platform::kMsgIconInformation);
}

void DebugSession::ResetSessionFlags()
{
    DebugRunState& run = context_.run;
    run.usbIceConnected = 0;
    run.sessionActive = 0;
    run.debugTablesReady = 0;
    run.debugLayoutOn = 0;
    context_.hosts.target.IceRequestFullConnect();
    context_.MirrorDebugView();
    ShellServices& shell = context_.hosts.shell;
    context_.OnGui([&shell] { shell.RepaintSourceViews(); });
}

void DebugSession::ReadBreakModeChanged(int previous, int now)
{
    DebugRunState& run = context_.run;
    if (!run.usbIceConnected)
        return;
    if (run.sessionActive && (previous == 0) != (now == 0))
        run.MarkSessionStale();
    context_.hosts.target.ApplyReadBreakMode();
}

void DebugSession::LeaveDebugMode()
{
    context_.hosts.target.RestorePatchedCode();
    ResetSessionFlags();
    context_.hosts.shell.SetRunState(0);
    context_.hosts.frame.Send(FrameNotice(kFrameLeaveDebugLayout));
}

} // namespace debugger
