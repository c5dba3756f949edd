// The IDE notification: the one way worker threads and other windows have
// work done on the GUI thread. Codes above 0 address the main frame; 0 and
// below address an output pane.
#pragma once

#include <cstdint>
#include <string>

namespace shell {

enum IdeNotifyCode : int {
    IDN_RUN_STOPPED = 1,
    IDN_STEP_UPDATE = 2,
    IDN_ENTER_DEBUG = 3,
    IDN_LEAVE_DEBUG = 4,
    IDN_SHOW_PC = 5,
    IDN_ASSEMBLE = 6,
    IDN_ACTIVATE_FILE = 7,
    IDN_SHOW_POSITION = 8,
    IDN_SHOW_ADDRESS = 9,
    IDN_BUILD_FINISHED = 14,
    IDN_ICE_STEP = 16,
    IDN_DOCUMENT_OPENED = 19,
};

struct IdeNotification {
    int code = 0;
    int high = 0;                // the code word's high 16 bits (code 6: keep the build target)
    std::intptr_t argument = 0;  // the code's argument
    std::string path;            // code 7: the file, copied so the sender may free its own
};

// The answer to codes nobody knows, and to every send once closing has begun.
inline constexpr int kNotifyUnhandled = 1;

// What the frame codes do; the main frame implements it.
class FrameNotifyHost {
public:
    virtual ~FrameNotifyHost() = default;
    virtual void OnRunStopped() = 0;
    // The run window's cycle counter, then the debug views after a step.
    virtual void OnStepUpdate() = 0;
    virtual void EnterDebugLayout() = 0;
    virtual void LeaveDebugLayout() = 0;
    virtual void ShowProgramCounter() = 0;
    virtual void Assemble(bool keepTarget, bool beforeDebug) = 0;
    virtual void ActivateFileView(const std::string& path) = 0;
    // A packed source position: file index in bits 20..31, line in 0..19.
    virtual void ShowPackedPosition(std::uint32_t packed) = 0;
    virtual void ShowCodeAddress(std::uint32_t address) = 0;
    virtual void OnBuildFinished() = 0;
    virtual void OnDocumentOpened() = 0;
};

// Carries out a frame code; the answer is 0 for a code acted on, 1 for the
// end of a build and for codes the frame does not know.
int DispatchFrameNotification(const IdeNotification& notification, FrameNotifyHost& host);

} // namespace shell
