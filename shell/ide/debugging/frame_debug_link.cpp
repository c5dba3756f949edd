/*
 * Carries the engine's notices into the frame's notification channel, sent or posted, and queues
 * other work on the GUI thread through an object that lives there.
 */
#include "ide/debugging/frame_debug_link.h"

#include "ide/frame/gui_thread_post.h"
#include "ide/frame/gui_wait.h"
#include "ide/frame/ide_notify_channel.h"

namespace shell {
namespace {

IdeNotification NotificationOf(debugger::FrameNotice notice)
{
    return IdeNotification{notice.code, notice.high, notice.argument, std::move(notice.path)};
}

} // namespace

int FrameDebugLink::Send(debugger::FrameNotice notice)
{
    return FrameNotifyChannel().Send(NotificationOf(std::move(notice)));
}

void FrameDebugLink::Post(debugger::FrameNotice notice) { FrameNotifyChannel().Post(NotificationOf(std::move(notice))); }

void FrameDebugLink::PostClose()
{
    // The queued work holds its own copy of the callback, so it does not reach back into this link
    // when it runs.
    RunOnGuiThread(&gui_, [close = close_] { close(); });
}

void FrameDebugLink::RunOnGui(std::function<void()> work) { RunOnGuiThread(&gui_, std::move(work)); }

bool FrameDebugLink::WaitProcessingEvents(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    return shell::WaitProcessingEvents(done, limit);
}

} // namespace shell
