/*
 * Carries a module's five counters from the file into the build's state, takes them from that
 * state, and checks that a module starts where the one before it ended.
 */
#include "module_counter_block.h"

#include "assembler/asm_state.h"

namespace assembler {

bool ReadCounterBlock(module_bytes::Reader& in, ModuleCounters& counters)
{
    // The read order is the file's layout; a short block fails at the first missing counter and
    // leaves the later ones unchanged.
    return in.U32(counters.programCounter) && in.U32(counters.romTop) && in.U32(counters.programTop)
           && in.U32(counters.linkEnd) && in.U32(counters.ramTop);
}

ModuleCounters CurrentModuleCounters(const AsmState& state)
{
    return {state.code.programCounter, state.code.romTop, state.code.programTop, state.link.linkEnd,
            state.link.ramTop};
}

void LoadModuleCounters(AsmState& state, const ModuleCounters& counters)
{
    state.code.MoveTo(counters.programCounter);
    state.code.romTop = counters.romTop;
    state.code.programTop = counters.programTop;
    state.link.linkEnd = counters.linkEnd;
    state.link.ramTop = counters.ramTop;
}

bool BeginsWhereModuleBeforeEnded(const std::optional<ModuleCounters>& start, const ModuleCounters& endBefore)
{
    // A module without start counters has nothing to compare and passes.
    return !start || *start == endBefore;
}

} // namespace assembler
