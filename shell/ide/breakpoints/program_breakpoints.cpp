/*
 * Joins one breakpoint table, manager_, to the editor, the build, the assembler and the
 * Breakpoints dialog. Calls from the editor and the build are forwarded to the manager, which
 * holds this object as its display and can reach source files, document marks and the disassembly
 * through it. Marking documents and the assembler's remove-all go through RunOnGuiThread, since
 * they may start on another thread. SetSources, AddTo and SetDisassemblyRepaint supply optional
 * parts; until then the code that uses them does nothing or answers -1.
 */
#include "ide/breakpoints/program_breakpoints.h"

#include "ide/frame/gui_thread_post.h"

#include "app/assembler_session.h"
#include "breakpoints/breakpoint_marks.h"
#include "breakpoints_dialog/breakpoints_dialog.h"
#include "commands/command_target.h"
#include "commands/menu_command_ids.h"
#include "editor/cmedit_doc.h"
#include "editor/document_marks.h"
#include "editor/document_set.h"
#include "lu_debug_info/lu_debug_info.h"
#include "target_access/target_program.h"

namespace shell {
namespace {

constexpr int kBreakpointMarkerLane = 3; // of DocumentSet::ClearMarkerLane

} // namespace

// manager_ receives this object before gotoLine_ and repaintDisassembly_ are constructed, because
// members are initialized in declaration order; its constructor must therefore not call back into
// the display.
ProgramBreakpoints::ProgramBreakpoints(AssemblerSession& assembler, editor::DocumentSet& documents,
                                       debugger::LuDebugInfo& luInfo)
    : assembler_(assembler), documents_(documents), luInfo_(luInfo), manager_(*this, &luInfo)
{
}

ProgramBreakpoints::~ProgramBreakpoints() = default;

void ProgramBreakpoints::AddTo(CommandMap& commands, std::function<QWidget*()> parent, std::function<bool()> busy,
                               std::function<void(const std::string&, int)> gotoLine)
{
    gotoLine_ = std::move(gotoLine);
    // `busy` is copied into the state callback and asked at each state query, so both commands
    // follow the debugger without being told of a change.
    const auto idle = [busy] { return CommandState{!busy(), false}; };
    commands.Add(ID_BREAKPOINTS, [this, parent] { OpenBreakpointsDialog(parent()); }, idle);
    commands.Add(ID_REMOVE_ALL_BREAKPOINTS, [this] { RemoveAll(); }, idle);
}

void ProgramBreakpoints::OpenBreakpointsDialog(QWidget* parent)
{
    // The rows first follow the lines their marks moved to.
    documents_.ForEachEditDoc([](editor::CMEditDoc& document) { editor::SyncBreakpointsFromDoc(document); });
    views::OpenBreakpointsDialog(parent, Manager(), [this] { RemoveAll(); },
                                 [this](const views::BreakpointLocation& location) {
                                     // gotoLine_ stays empty until AddTo has run, and the dialog
                                     // can also be opened without it.
                                     if (gotoLine_)
                                         gotoLine_(location.path, location.line);
                                     RepaintDisassembly();
                                 });
    // Rows the dialog removed or disabled take their dots with them.
    RepaintDisassembly();
}

void ProgramBreakpoints::RepaintDisassembly()
{
    if (repaintDisassembly_)
        repaintDisassembly_();
}

// Works on the assembler's code records, which belong to the worker during a build; the build's
// own path is RemoveAllBreakpoints, which leaves those records alone.
void ProgramBreakpoints::RemoveAll()
{
    debugger::AsmTargetProgram program(assembler_.State());
    debugger::RemoveAllBreakpoints(program.CodeRecords(), manager_, manager_.Target());
    luInfo_.ClearBreakpoints();
    documents_.RedrawAllEditViews();
    RepaintDisassembly();
}

int ProgramBreakpoints::NextBreakpointOfFile(std::string_view path, int& cursor, int& row)
{
    return Manager().NextBreakpointOfFile(path, cursor, row);
}

void ProgramBreakpoints::ClearBreakpointLinesOfFile(std::string_view path)
{
    Manager().ClearBreakpointLinesOfFile(path);
}

void ProgramBreakpoints::SetBreakpointLine(int line, int row, LineMode mode)
{
    Manager().SetBreakpointLine(line, row, mode);
}

void ProgramBreakpoints::RaiseBreakpointsUnbound()
{
    Manager().RaiseBreakpointsUnbound();
}

int ProgramBreakpoints::FindSourceFileIndex(std::string_view path)
{
    return sources_ ? sources_->FindSourceFileIndex(path) : -1;
}

void ProgramBreakpoints::MarkBreakpointsInDocs(int row)
{
    RunOnGuiThread(this, [this, row] {
        // A negative row stands for the whole table: the lane is cleared in all documents before
        // the marks are set again.
        if (row < 0) {
            documents_.ClearMarkerLane(kBreakpointMarkerLane);
            documents_.ForEachEditDoc([](editor::CMEditDoc& document) { editor::MarkDocBreakpoints(document); });
            return;
        }
        // The rows are read inside the closure, so a posted call sees the table as it is when it
        // runs; `row` must still be valid then.
        const debugger::BreakpointRows rows = Manager().Rows();
        const std::string path = rows.PathOf(rows.Row(row));
        documents_.ForEachEditDoc(path, [](editor::CMEditDoc& document) { editor::MarkDocBreakpoints(document); });
    });
}

void ProgramBreakpoints::RemoveAllBreakpoints()
{
    // The build's worker owns the code records: the new build writes no
    // breakpoint marks, so only the ICE and the table are left to empty.
    RunOnGuiThread(this, [this] {
        manager_.Target().SuspendBreakpoints(true);
        manager_.Target().SuspendBreakpoints(false);
        manager_.ClearBreakpointTable();
        luInfo_.ClearBreakpoints();
    });
}

void ProgramBreakpoints::UpdateBreakpointFiles(bool buildSucceeded)
{
    Manager().UpdateBreakpointFileNumbers(buildSucceeded);
}

} // namespace shell
