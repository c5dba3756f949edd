#include "ide_core/exit_questions.h"

#include "paths/app_message.h"

namespace shell {
namespace {

bool SignalTookOver(const ExitHost& host) { return host.CloseRequest() == ExitRequest::kTerminationSignal; }

// The user's consent to stop the busy debugger, asked again while it stays
// busy; false when refused. A termination signal ends the asking.
bool UserLetsTheRunStop(ExitHost& host)
{
    if (AppMessageBox(kExitWhileBusyQuestion, platform::kMsgOkCancel | platform::kMsgIconQuestion) ==
        platform::kAnswerCancel)
        return false;
    for (;;) {
        host.BreakRun();
        host.WaitWhileBusy(std::chrono::milliseconds(1000));
        if (!host.DebuggerBusy() || SignalTookOver(host))
            return true;
        if (AppMessageBox(kStillBusyQuestion, platform::kMsgRetryCancel | platform::kMsgIconQuestion) !=
            platform::kAnswerRetry)
            return false;
    }
}

} // namespace

bool SaveAllModified(ExitHost& host)
{
    // The user refused to stop the run, unless a signal came meanwhile.
    if (!SignalTookOver(host) && host.DebuggerBusy() && !UserLetsTheRunStop(host) && !SignalTookOver(host))
        return false;
    // Left busy only by a termination signal, which asks nothing about it.
    if (host.DebuggerBusy())
        host.BreakRun();
    return host.SaveAllDocuments();
}

} // namespace shell
