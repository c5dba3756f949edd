#include "ide/bars/program_name_values.h"

#include "app/assembler_session.h"
#include "ide_core/ide_debugger.h"
#include "ide_core/run_parts.h"
#include "symbols/value_texts.h"

namespace shell {

bool ProgramNameValues::SessionActive() { return run_.Debugger().SessionActive(); }

debugger::DebugLists* ProgramNameValues::Lists() { return run_.Debugger().Lists(); }

assembler::AsmState* ProgramNameValues::State()
{
    AssemblerSession* assembler = run_.Assembler();
    return assembler ? &assembler->State() : nullptr;
}

debugger::TargetValues& ProgramNameValues::Values() { return run_.Debugger().Target(); }

bool ProgramNameValues::Busy() const { return run_.Debugger().Busy(); }

views::TargetValue ProgramNameValues::ReadTargetValue(std::uint32_t address)
{
    const debugger::TargetRead read = debugger::ReadValueAt(run_.Debugger().Target(), address);
    return {read.value, read.attribute};
}

bool ProgramNameValues::WriteTargetValue(std::uint32_t address, std::uint32_t value)
{
    return run_.Debugger().WriteTargetValue(address, value);
}

} // namespace shell
