// Whether the application may close: a running debugger operation is
// stopped first, with the user's consent, then every modified document gets
// its save question.
#pragma once

#include <chrono>

namespace shell {

inline constexpr const char* kExitWhileBusyQuestion = "The Command will exit IDE.";
inline constexpr const char* kStillBusyQuestion = "Simulate not stop, do you want to retry.";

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
};

// Who asked the application to close: a termination signal asks nothing
// about the debugger (the frame's exit stops it), only the save questions.
enum class ExitRequest { kUser, kTerminationSignal };

// CIdeApp::SaveAllModified: true when the application may close.
bool SaveAllModified(ExitHost& host, ExitRequest request = ExitRequest::kUser);

} // namespace shell
