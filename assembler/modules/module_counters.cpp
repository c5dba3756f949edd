#include "assembler/asm_state.h"
#include "assembler/module_files.h"

namespace assembler {

ModuleCounters CurrentModuleCounters(const AsmState& state)
{
    return {state.code.programCounter, state.code.romTop, state.code.programTop, state.link.linkEnd,
            state.link.ramTop};
}

void LoadModuleCounters(AsmState& state, const ModuleCounters& counters)
{
    state.code.programCounter = counters.programCounter;
    state.code.romTop = counters.romTop;
    state.code.programTop = counters.programTop;
    state.link.linkEnd = counters.linkEnd;
    state.link.ramTop = counters.ramTop;
}

} // namespace assembler
