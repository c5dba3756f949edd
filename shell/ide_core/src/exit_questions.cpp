#include "ide_core/exit_questions.h"

#include "paths/app_message.h"

namespace shell {

bool SaveAllModified(ExitHost& host, ExitRequest request)
{
    if (request == ExitRequest::kTerminationSignal) {
        if (host.DebuggerBusy())
            host.BreakRun();
        return host.SaveAllDocuments();
    }
    if (host.DebuggerBusy()) {
        if (AppMessageBox(kExitWhileBusyQuestion, platform::kMsgOkCancel | platform::kMsgIconQuestion) ==
            platform::kAnswerCancel)
            return false;
        for (;;) {
            host.BreakRun();
            host.WaitWhileBusy(std::chrono::milliseconds(1000));
            if (!host.DebuggerBusy())
                break;
            if (AppMessageBox(kStillBusyQuestion, platform::kMsgRetryCancel | platform::kMsgIconQuestion) !=
                platform::kAnswerRetry)
                return false;
        }
    }
    return host.SaveAllDocuments();
}

} // namespace shell
