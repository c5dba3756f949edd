/*
 * Routes a frame notification to the host method for its code and returns the result for the
 * sender. Handled codes give 0, except a finished build, which gives 1; a code without a case
 * gives kNotifyUnhandled.
 */
#include "ide_core/ide_notification.h"

namespace shell {

int DispatchFrameNotification(const IdeNotification& n, FrameNotifyHost& host)
{
    switch (n.code) {
    case IDN_RUN_STOPPED:
        host.OnRunStopped();
        return 0;
    case IDN_STEP_UPDATE:
        host.OnStepUpdate();
        return 0;
    case IDN_ENTER_DEBUG:
        host.EnterDebugLayout();
        return 0;
    case IDN_LEAVE_DEBUG:
        host.LeaveDebugLayout();
        return 0;
    case IDN_SHOW_PC:
        host.ShowProgramCounter();
        return 0;
    case IDN_ASSEMBLE:
        // Two separate flags travel in high and argument; a value other than zero means true.
        host.Assemble(n.high != 0, n.argument != 0);
        return 0;
    case IDN_ACTIVATE_FILE:
        host.ActivateFileView(n.path);
        return 0;
    case IDN_SHOW_POSITION:
        // Zero means there is no position to show, yet the notification still counts as handled.
        if (n.argument != 0)
            host.ShowPackedPosition(static_cast<std::uint32_t>(n.argument));
        return 0;
    case IDN_SHOW_ADDRESS:
        // Unlike the case above, zero is passed on as an address.
        host.ShowCodeAddress(static_cast<std::uint32_t>(n.argument));
        return 0;
    case IDN_BUILD_FINISHED:
        host.OnBuildFinished();
        return 1;
    case IDN_ICE_STEP:
        return 0;
    case IDN_DOCUMENT_OPENED:
        host.OnDocumentOpened();
        return 0;
    default:
        return kNotifyUnhandled;
    }
}

} // namespace shell
