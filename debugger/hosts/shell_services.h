// What the debugger asks of the shell: the run-state word, the build before
// a debug start, the active document and the build's paths, and the small
// chores of the editor and the frame when a session or run ends. The
// defaults are those of a program without windows or documents. Message
// boxes go through the shell's AppMessageBox, which any thread may call.
#pragma once

#include <optional>
#include <string>

namespace debugger {

// The run-state words that the run operations set.
inline constexpr int kRunStateRunning = 1;
inline constexpr int kRunStateStopped = 2;

class ShellServices {
public:
    virtual ~ShellServices() = default;

    // Status pane 3: 0 none, 1 "Run ..", 2 "Stop", 3 "Halt !", 4 "H-Stop",
    // 5 "/Trace", 6 "DownLoad .."; any thread.
    virtual void SetRunState(int value) = 0;
    virtual int RunState() = 0;

    // Builds what is out of date; false while the debugger is busy and when
    // the build failed or was refused. GUI thread.
    virtual bool BuildBeforeDebug() { return false; }
    virtual bool LastBuildSucceeded() { return false; }
    // The build's thread-request flag, cleared before the command thread's assembly.
    virtual void ClearBuildThreadRequest() {}

    // GUI thread only: the engine hands them over from its workers.
    virtual void StartTypingGuard() {}
    virtual void CheckEditDocsChangedOutside() {}
    // A shown title tip hides soon, unless a tip text is pending.
    virtual void ArmTitleTipHide() {}
    // The next switch between Lu and assembly views shows the toolbars again.
    virtual void SetBarRestoreFlags() {}
    virtual void SetWaitCursor(bool /*on*/) {}
    // A run or session start began or ended, or a session ended: the source
    // views paint their debug marks (the program counter's line, the Lu
    // statement) again.
    virtual void RepaintSourceViews() {}
    // A session stands at its start: the views that mark a change against
    // the values they painted last forget them, so its first stop shows
    // nothing changed.
    virtual void ForgetShownValues() {}

    // The active view's document path ("" for an unnamed one); nothing
    // without an active view. GUI thread.
    virtual std::optional<std::string> ActiveDocumentPath() { return std::nullopt; }
    virtual bool ActiveDocumentModified() { return false; }
    // The project file or the file being built; empty when none.
    virtual std::string BuildTargetPath() { return {}; }
    // The .BIN of the active document, or of the build target. GUI thread.
    virtual std::string ActiveBinPath() { return {}; }
    // The Lu source opened last.
    virtual std::string LastLuSourcePath() { return {}; }
};

} // namespace debugger
