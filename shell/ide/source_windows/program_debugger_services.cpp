#include "ide/source_windows/program_debugger_services.h"
#include "ide/source_windows/source_window_host.h"

#include "app/assembler_session.h"
#include "build_commands/build_commands.h"
#include "ide_core/ide_debugger.h"
#include "ide_core/run_parts.h"
#include "ide_core/run_state.h"
#include "symbols/symbol_tip.h"

#include "breakpoints/breakpoint_manager.h"

namespace shell {

int ProgramEditDebugger::ToggleBreakpointAtLine(std::string_view path, int line, int& slot, bool modified)
{
    return breakpoints_ ? breakpoints_->ToggleBreakpointAtLine(path, line, slot, modified)
                        : EditDebugger::ToggleBreakpointAtLine(path, line, slot, modified);
}

int ProgramEditDebugger::BreakpointGlyph(int slot)
{
    return breakpoints_ ? breakpoints_->BreakpointGlyph(slot) : EditDebugger::BreakpointGlyph(slot);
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
    debugger_.SetWatchItem(listAndIndex, name);
}

std::string ProgramEditDebugger::DescribeSymbolAtCursor(std::string_view text, std::string_view path, int line)
{
    AssemblerSession* session = run_.Assembler();
    const BuildCommands* build = run_.Build();
    if (!session || !build)
        return {};
    const debugger::TipBuildState state{build->flags.running, build->flags.buildRan};
    return debugger::DescribeSymbolAtCursor(session->State(), run_.Debugger().Target(), state, text, path, line);
}

} // namespace shell
