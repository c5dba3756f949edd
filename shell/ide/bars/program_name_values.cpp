/*
 * Answers the name/value views from the run's debugger and assembler, fetched anew on each call.
 */
#include "ide/bars/program_name_values.h"

#include "app/assembler_session.h"
#include "ide_core/ide_debugger.h"
#include "ide_core/run_parts.h"

namespace shell {

bool ProgramNameValues::SessionActive() { return run_.Debugger().SessionActive(); }

debugger::DebugLists* ProgramNameValues::Lists() { return run_.Debugger().Lists(); }

assembler::AsmState* ProgramNameValues::State()
{
    // A run without an assembler session yields null, so callers must test the result.
    AssemblerSession* assembler = run_.Assembler();
    return assembler ? &assembler->State() : nullptr;
}

debugger::TargetValues& ProgramNameValues::Values() { return run_.Debugger().Target(); }

} // namespace shell
