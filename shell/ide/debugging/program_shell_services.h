// The shell's side of the debugger engine over the running program: the
// run-state word, the build before a debug start, the active document, the
// build's paths and the chores of a session's or run's end. The calls the
// engine makes on the GUI thread only; the run state from any thread.
#pragma once

#include "hosts/shell_services.h"

namespace shell {

class DebugShellHost;
class RunParts;

class ProgramShellServices : public debugger::ShellServices {
public:
    ProgramShellServices(RunParts& run, DebugShellHost& host) : run_(run), host_(host) {}

    void SetRunState(int value) override;
    int RunState() override;

    bool BuildBeforeDebug() override;
    bool LastBuildSucceeded() override;

    void StartTypingGuard() override;
    void CheckEditDocsChangedOutside() override;
    void ArmTitleTipHide() override;
    void SetBarRestoreFlags() override;
    void SetWaitCursor(bool on) override;
    void RepaintSourceViews() override;
    void ForgetShownValues() override;

    std::optional<std::string> ActiveDocumentPath() override;
    bool ActiveDocumentModified() override;
    std::string BuildTargetPath() override;
    std::string ActiveBinPath() override;
    std::string LastLuSourcePath() override;

private:
    RunParts& run_;
    DebugShellHost& host_;
    bool waitCursor_ = false;
};

} // namespace shell
