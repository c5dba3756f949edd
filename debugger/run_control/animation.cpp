#include "run_control/animation.h"

#include "run_control/run_control.h"

namespace debugger {

void Animation::StartAnimate(bool stepInto)
{
    DebugRunState& run = context_.run;
    run.animateStepInto = stepInto ? 1 : 0;
    run.stopFlag = 0;
    if (!runs_.PrepareRunSession())
        return;
    if (!context_.hosts.image.CurrentPosition().IsStatementStart())
        return;
    run.busy = 1;
    run.animateActive = 1;
    context_.workers.StartThread([this] { AnimateThreadProc(); });
}

int32_t Animation::StepSlot()
{
    const DebugRunState& run = context_.run;
    // In a Lu session the emulator's rows step: the simulator has no engine.
    if (run.luEmulatorMode)
        return TableSlot(run.animateStepInto ? kLuStepInto : kLuStepOver, kIceColumn);
    const int row = run.animateStepInto ? kStepInto : kStepOver;
    return TableSlot(row, ChooseRunColumn(context_.hosts.shell.RunState(), run.usbIceConnected != 0, false));
}

void Animation::AnimateThreadProc()
{
    DebugRunState& run = context_.run;
    ShellServices& shell = context_.hosts.shell;
    while (!run.stopFlag && !context_.sim.breakHit) {
        if (shell.RunState() == kTraceRunState && !run.usbIceConnected) {
            context_.actions.Call(StepSlot());
            context_.SendStop();
            if (shell.RunState() != kTraceRunState)
                break;
        } else if (context_.hosts.image.CurrentPosition().IsStatementStart()) {
            runs_.StartRun(StepSlot());
        }
        context_.hosts.clock.Sleep(kStepPause);
        while (run.runThreadActive)
            context_.hosts.clock.Sleep(kRunPoll);
    }
    context_.OnGui([&shell] {
        shell.StartTypingGuard();
        shell.CheckEditDocsChangedOutside();
    });
    // The last step's stop is the animation's.
    if (shell.RunState() == kRunStateRunning)
        shell.SetRunState(kRunStateStopped);
    run.animateActive = 0;
    run.busy = 0;
    // Posted once busy is clear: the idle pass after it enables the
    // commands the last stop allows.
    context_.hosts.frame.Post(FrameNotice(kFrameRunStopped));
}

} // namespace debugger
