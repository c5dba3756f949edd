// Whether the application may close: a running debugger operation is
// stopped first, with the user's consent, then every modified document gets
// its save question.
#pragma once

#include <chrono>

namespace shell {

inline constexpr const char* kExitWhileBusyQuestion = "The Command will exit IDE.";
inline constexpr const char* kStillBusyQuestion = "Simulate not stop, do you want to retry.";

// Who asked the application to close: a termination signal asks nothing
// about the debugger (the frame's exit stops it), only the save questions.
enum class ExitRequest { kUser, kTerminationSignal };

class ExitHost {
public:
    virtual ~ExitHost() = default;
    virtual bool DebuggerBusy() = 0;
    virtual void BreakRun() = 0;
    // Waits on the GUI thread, events still handled, until the debugger is
    // idle or the time is up.
    virtual void WaitWhileBusy(std::chrono::milliseconds limit) = 0;
    // The save question of every modified document; false when one was cancelled.
    virtual bool SaveAllDocuments() = 0;
    // Who asks the close now: a termination signal that comes while the
    // user's close asks about the debugger takes that close over (and
    // closes the question's box).
    virtual ExitRequest CloseRequest() const = 0;
};

// CIdeApp::SaveAllModified: true when the application may close.
bool SaveAllModified(ExitHost& host);

} // namespace shell
