// What the debugger's shell side asks of the application beyond the run's
// parts: the main frame, the Lu debug information, the check of the
// documents against their files, the title tip's hiding and a close
// request. GUI thread.
#pragma once

namespace debugger {
class LuDebugInfo;
}

namespace shell {

class CMainFrame;

class DebugShellHost {
public:
    virtual ~DebugShellHost() = default;
    // Null before the frame is made.
    virtual CMainFrame* MainFrame() const = 0;
    virtual debugger::LuDebugInfo& LuInfo() = 0;
    virtual void CheckDocumentsChangedOutside() = 0;
    virtual void RepaintSourceViews() = 0;
    // A shown title tip hides a second after it appeared, unless a tip text is pending.
    virtual void ArmTitleTipHide() = 0;
    // Closes the frame as its close box does, after the current event.
    virtual void RequestClose() = 0;
};

} // namespace shell
