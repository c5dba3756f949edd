/*
 * Answers the source views' debugger questions from the IdeDebugger, the breakpoint table and the
 * Lu debug information. ProgramDebuggerServices mostly forwards commands and positions, while
 * ProgramEditDebugger chooses between the breakpoint table and its base class and relates assembly
 * lines to the Lu script. The assembler session and the build commands are fetched from RunParts
 * at the call and tested for null, since they can be absent.
 */
#include "ide/source_windows/program_debugger_services.h"
#include "ide/source_windows/source_window_host.h"

#include "app/assembler_session.h"
#include "build_commands/build_commands.h"
#include "ide_core/ide_debugger.h"
#include "ide_core/run_parts.h"
#include "ide_core/run_state.h"
#include "symbols/symbol_tip.h"

#include "assembler/source_file_list.h"
#include "breakpoints/breakpoint_manager.h"
#include "lu_debug_info/lu_debug_info.h"
#include "paths/path_parts.h"
#include "platform/no_case.h"

#include <filesystem>

namespace shell {

int ProgramEditDebugger::ToggleBreakpointAtLine(std::string_view path, int line, int& slot, bool modified)
{
    // The table is tested at the call because SetBreakpoints can put in or take away one at any
    // time; without it the base class answers and decides what `slot` becomes.
    return breakpoints_ ? breakpoints_->ToggleBreakpointAtLine(path, line, slot, modified)
                        : EditDebugger::ToggleBreakpointAtLine(path, line, slot, modified);
}

int ProgramEditDebugger::BreakpointGlyph(int slot)
{
    return breakpoints_ ? breakpoints_->BreakpointGlyph(slot) : EditDebugger::BreakpointGlyph(slot);
}

bool ProgramEditDebugger::StatementFlag()
{
    IdeDebugger& debugger = run_.Debugger();
    AssemblerSession* session = run_.Assembler();
    // An empty last path means there is no Lu debug information to match, so no file needs
    // comparing.
    if (!session || !debugger.SessionActive() || debugger.RunStarting() || lu_.LastPath().empty())
        return false;
    // Only while the target stands on a statement of the script: a run, or a
    // stop in code the script did not make, leaves no mark behind.
    assembler::CodeRecord stop;
    // The position arrives packed in one number and is split here into a file index and a line.
    stop.SetPacked(debugger.CurrentSourcePosition());
    const assembler::SourceFileList& files = session->State().sourceFiles;
    debugger::LuLineEntry entry;
    // The order of the tests matters: the index is checked against Count before Path reads it. The
    // path test then ties the stop to the script: a stop in intro.asm becomes intro.DBG and must
    // equal the last debug information path. `entry` is filled only because the look-up needs it;
    // its result alone counts.
    return stop.HasLine() && stop.file < files.Count() &&
           platform::PathEqualsNoCase(ChangeFileExt(std::string(files.Path(stop.file)), ".DBG"), lu_.LastPath()) &&
           lu_.SourceOfAsmLine(stop.line, entry);
}

uint32_t ProgramEditDebugger::AsmLineOfSource(uint32_t line, uint32_t column)
{
    return lu_.AsmLineOfSource(line, column);
}

int ProgramEditDebugger::GetBreakpointSlot(uint32_t asmLine) { return lu_.GetBreakpointSlot(asmLine); }

void ProgramEditDebugger::ToggleLuBreakpoint(uint32_t asmLine, uint32_t column, uint32_t line, int& slot)
{
    lu_.ToggleBreakpoint(asmLine, column, line, slot);
}

bool ProgramEditDebugger::NextLuBreakpoint(uint32_t& column, uint32_t& line)
{
    debugger::LuBreakpointPosition position;
    // When no breakpoint is left, both outputs keep the values the caller gave them.
    if (!lu_.NextBreakpoint(position))
        return false;
    column = position.column;
    line = position.line;
    return true;
}

std::string ProgramEditDebugger::LuSourcePath()
{
    // Without this test an empty path would come out as the bare name ".Lu". Otherwise the debug
    // file's extension is exchanged, so intro.DBG gives intro.Lu.
    if (lu_.LastPath().empty())
        return {};
    return std::filesystem::path(lu_.LastPath()).replace_extension(".Lu").string();
}

bool ProgramDebuggerServices::Busy() { return debugger_.Busy(); }

bool ProgramDebuggerServices::SessionActive() { return debugger_.SessionActive(); }

int ProgramDebuggerServices::RunMode() { return RunState(); }

void ProgramDebuggerServices::RunToCursor(std::string_view path, int line) { debugger_.RunToCursor(path, line); }

void ProgramDebuggerServices::SetPcToCursor(std::string_view path, int line) { debugger_.SetPcToCursor(path, line); }

uint32_t ProgramDebuggerServices::CurrentSourcePosition() { return debugger_.CurrentSourcePosition(); }

void ProgramDebuggerServices::AddWatchExpression(std::string_view name) { host_.AddWatchExpression(name); }

void ProgramDebuggerServices::SetWatchItem(uint32_t listAndIndex, std::string_view name, uint32_t /*address*/)
{
    // The watch item goes on by its name alone; the address the view passes is dropped.
    debugger_.SetWatchItem(listAndIndex, name);
}

std::string ProgramEditDebugger::DescribeSymbolAtCursor(std::string_view text, std::string_view path, int line)
{
    AssemblerSession* session = run_.Assembler();
    const BuildCommands* build = run_.Build();
    // Both parts are needed: the session holds the symbols, and the build's flags tell the tip
    // whether a build runs or has run.
    if (!session || !build)
        return {};
    const debugger::TipBuildState state{build->flags.running, build->flags.buildRan};
    return debugger::DescribeSymbolAtCursor(session->State(), run_.Debugger().Target(), state, text, path, line);
}

} // namespace shell
