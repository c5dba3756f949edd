/*
 * Adapts the debugger of the run's parts to the debug views' interface: each call fetches the
 * debugger from run_ afresh and forwards to it, so no debugger reference is kept here.
 */
#include "ide/bars/program_debug_target.h"

#include "ide_core/ide_debugger.h"
#include "ide_core/run_parts.h"
#include "symbols/value_texts.h"

namespace shell {

bool ProgramDebugTarget::Busy() const { return run_.Debugger().TargetHeld(); }

views::TargetValue ProgramDebugTarget::ReadTargetValue(std::uint32_t address)
{
    const debugger::TargetRead read = debugger::ReadValueAt(run_.Debugger().Target(), address);
    return {read.value, read.attribute};
}

bool ProgramDebugTarget::WriteTargetValue(std::uint32_t address, std::uint32_t value)
{
    return run_.Debugger().WriteTargetValue(address, value);
}

} // namespace shell
