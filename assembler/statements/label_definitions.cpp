// Labels at the head of a statement: a new name, or a name declared before
// it was placed (PUBLIC or a forward use).
#include "assembler/statements.h"

#include "assembler/asm_state.h"
#include "assembler/diagnostics.h"
#include "assembler/symbol_definitions.h"

namespace assembler {

namespace {

bool InProgramSegment(const AsmState& state)
{
    return state.code.segmentKind >= kSegmentCode && state.code.segmentKind <= kSegmentCodeAlias;
}

} // namespace

// In an optimized module the link places the label and patches its
// references; anywhere else it stands at the program counter now.
void DefineLabel(AsmState& state, SymbolRecord& symbol)
{
    MarkForwardUse(state);
    const bool code = InProgramSegment(state);
    if (state.link.RelocatableModule())
        DefineRelocatable(state, symbol, code ? uint8_t{kKindRelocatableCode} : uint8_t{kKindRelocatableData});
    else
        DefineSymbol(state, symbol, code ? uint8_t{kKindCodeLabel} : uint8_t{kKindDataAddress},
                     state.code.programCounter);
}

void DefineDeclaredLabel(AsmState& state, SymbolRecord& symbol)
{
    const uint8_t expected = InProgramSegment(state) ? kKindCodeLabel : kKindDataAddress;
    if (symbol.kind != expected)
        ReportSymbolError(state, SymName_BadType, symbol.Name(), symbol.definition);
    DefineLabel(state, symbol);
    symbol.flags &= static_cast<uint8_t>(~kSymbolDeclaredOnly);
}

} // namespace assembler
