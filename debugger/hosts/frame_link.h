// How the debugger reaches the program's windows: the main frame's
// notifications, work for the GUI thread and waits on it. A worker touches
// nothing of the GUI but through this link.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace debugger {

// The frame codes the debugger sends.
enum FrameCode : int {
    kFrameRunStopped = 1,     // show the pc's source line, then refresh the views
    kFrameStepUpdate = 2,
    kFrameEnterDebugLayout = 3,
    kFrameLeaveDebugLayout = 4,
    kFrameAssemble = 6,       // high word 1, argument 1: assemble for the command thread
    kFrameActivateFile = 7,   // the view of `path`
};

struct FrameNotice {
    explicit FrameNotice(int code, int high = 0, std::intptr_t argument = 0, std::string path = {})
        : code(code), high(high), argument(argument), path(std::move(path))
    {
    }
    int code;
    int high;
    std::intptr_t argument;
    std::string path;
};

class FrameLink {
public:
    virtual ~FrameLink() = default;
    // Waits until the frame has handled it; answers 1 at once once closing began.
    virtual int Send(FrameNotice notice) = 0;
    virtual void Post(FrameNotice notice) = 0;
    // Asks the frame to close, as its close box does.
    virtual void PostClose() = 0;
    // Runs `work` on the GUI thread: at once when called there, else queued
    // behind the work and notices handed over before it.
    virtual void RunOnGui(std::function<void()> work) = 0;
    // On the GUI thread: handles events until `done` answers true or `limit`
    // passed; answers `done`'s last answer.
    virtual bool WaitProcessingEvents(const std::function<bool()>& done, std::chrono::milliseconds limit) = 0;
};

} // namespace debugger
