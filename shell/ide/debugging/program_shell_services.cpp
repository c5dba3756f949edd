/*
 * Answers the debugger engine's questions about the shell and passes its requests to whichever
 * part holds the matter: the run-state word, the build commands, the debug host or the main frame.
 * The build, the frame and its bars are fetched anew at each call because they can be absent; a
 * question then gets false, an empty string or no value, and a request does nothing. The one state
 * kept here is whether this object has the wait cursor on.
 */
#include "ide/debugging/program_shell_services.h"

#include "ide/bars/docking_bars.h"
#include "ide/bars/frame_lu_views.h"
#include "ide/debugging/debug_shell_host.h"
#include "ide/documents/child_frame.h"
#include "ide/documents/ide_document.h"
#include "ide/frame/main_frame.h"

#include "build_commands/build_commands.h"
#include "editor/typing_guard.h"
#include "ide_core/run_parts.h"
#include "ide_core/run_state.h"
#include "project/project_lists.h"

#include <QApplication>

namespace shell {

void ProgramShellServices::SetRunState(int value) { shell::SetRunState(value); }

int ProgramShellServices::RunState() { return shell::RunState(); }

bool ProgramShellServices::BuildBeforeDebug()
{
    BuildCommands* build = run_.Build();
    return build && build->BuildBeforeDebug();
}

bool ProgramShellServices::LastBuildSucceeded()
{
    // Without build commands the answer is false, so a caller cannot tell a failed build from none
    // at all.
    BuildCommands* build = run_.Build();
    return build && build->flags.buildOk;
}

void ProgramShellServices::StartTypingGuard() { editor::StartTypingGuard(); }

void ProgramShellServices::CheckEditDocsChangedOutside() { host_.CheckDocumentsChangedOutside(); }

void ProgramShellServices::ArmTitleTipHide() { host_.ArmTitleTipHide(); }

void ProgramShellServices::SetBarRestoreFlags()
{
    if (CMainFrame* frame = host_.MainFrame(); frame && frame->Docking())
        frame->Docking()->SetHiddenLuBarFlags(true, true, true, true);
}

void ProgramShellServices::SetWaitCursor(bool on)
{
    // The starts come in pairs; a stray end must not take another's cursor.
    if (on == waitCursor_)
        return;
    // Qt stacks override cursors, so every set needs exactly one restore. The calls true, true,
    // false push once and pop once.
    waitCursor_ = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void ProgramShellServices::RepaintSourceViews() { host_.RepaintSourceViews(); }

void ProgramShellServices::ForgetShownValues()
{
    if (CMainFrame* frame = host_.MainFrame(); frame && frame->LuViews())
        frame->LuViews()->ForgetValues();
}

std::optional<std::string> ProgramShellServices::ActiveDocumentPath()
{
    // No value means that no document window is active. An active document without a file still
    // answers, with an empty path.
    CMainFrame* frame = host_.MainFrame();
    ChildFrame* child = frame ? frame->ActiveChild() : nullptr;
    if (!child)
        return std::nullopt;
    return child->Document().PathName();
}

bool ProgramShellServices::ActiveDocumentModified()
{
    CMainFrame* frame = host_.MainFrame();
    ChildFrame* child = frame ? frame->ActiveChild() : nullptr;
    return child && child->Document().IsModified();
}

std::string ProgramShellServices::BuildTargetPath() { return CurrentProject().buildTarget; }

std::string ProgramShellServices::ActiveBinPath()
{
    BuildCommands* build = run_.Build();
    return build ? build->GetActiveBinPath() : std::string();
}

std::string ProgramShellServices::LastLuSourcePath()
{
    BuildCommands* build = run_.Build();
    return build ? build->flags.luSource : std::string();
}

} // namespace shell
