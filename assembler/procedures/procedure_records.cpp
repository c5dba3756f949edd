/*
 * Keeps the procedure table, where a procedure's number is its index plus one, so that 0 in
 * `current` can mean that none is open.
 */
#include "assembler/asm_state.h"
#include "assembler/procedures.h"

namespace assembler {

void ResetProcedures(AsmState& state)
{
    ProcedureState& procedures = state.procedures;
    procedures.current = 0;
    procedures.procedures.clear();
    procedures.hooks = ProcedureHooks{};
}

// Returns the number of the new record, 1 for the first; `start` and `end` are left for others to
// fill in.
uint32_t AddProcedure(AsmState& state, SymbolRecord& symbol, std::vector<FormalParameter> parameters)
{
    ProcedureRecord record;
    record.symbol = state.syntax.symbols.OffsetOf(&symbol);
    record.parameters = std::move(parameters);
    state.procedures.procedures.push_back(std::move(record));
    return static_cast<uint32_t>(state.procedures.procedures.size());
}

// Compares symbol table offsets and answers null for a symbol without a record, which
// CallProcedure allows for.
ProcedureRecord* FindProcedure(AsmState& state, const SymbolRecord& symbol)
{
    const uint32_t offset = state.syntax.symbols.OffsetOf(&symbol);
    for (ProcedureRecord& record : state.procedures.procedures)
        if (record.symbol == offset)
            return &record;
    return nullptr;
}

} // namespace assembler
