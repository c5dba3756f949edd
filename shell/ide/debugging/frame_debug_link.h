// The debugger's way to the main frame: its codes through the frame's IDE
// notification channel, GUI work queued on an object of the GUI thread, and
// waits that keep the event loop turning.
#pragma once

#include "hosts/frame_link.h"

#include <QObject>

#include <functional>

namespace shell {

class FrameDebugLink : public debugger::FrameLink {
public:
    // `close` asks the frame to close; GUI thread.
    explicit FrameDebugLink(std::function<void()> close) : close_(std::move(close)) {}

    int Send(debugger::FrameNotice notice) override;
    void Post(debugger::FrameNotice notice) override;
    void PostClose() override;
    void RunOnGui(std::function<void()> work) override;
    bool WaitProcessingEvents(const std::function<bool()>& done, std::chrono::milliseconds limit) override;

private:
    std::function<void()> close_;
    // Queued work runs in this object's thread, the GUI thread; what is
    // still queued when it goes is dropped.
    QObject gui_;
};

} // namespace shell
