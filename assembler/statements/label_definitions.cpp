// Labels at the head of a statement: a new name, or a name declared before
// it was placed (PUBLIC or a forward use).
#include "assembler/statements.h"

#include "assembler/asm_state.h"
#include "assembler/diagnostics.h"
#include "assembler/symbol_definitions.h"

namespace assembler {

namespace {

constexpr uint8_t kRelocatableCodeLabel = 43; // '+'
constexpr uint8_t kRelocatableDataLabel = 45; // '-'

bool InProgramSegment(const AsmState& state)
{
    return state.code.segmentKind >= kSegmentCode && state.code.segmentKind <= kSegmentCodeAlias;
}

bool OptimizedModuleBuild(const AsmState& state)
{
    return state.link.moduleBuild && state.link.optimization != 0;
}

uint8_t LabelKind(const AsmState& state)
{
    const bool relocatable = OptimizedModuleBuild(state);
    if (InProgramSegment(state))
        return relocatable ? kRelocatableCodeLabel : uint8_t{kKindCodeLabel};
    return relocatable ? kRelocatableDataLabel : uint8_t{kKindDataAddress};
}

} // namespace

void DefineLabel(AsmState& state, SymbolRecord& symbol)
{
    MarkForwardUse(state);
    DefineSymbol(state, symbol, LabelKind(state), state.code.programCounter);
}

void DefineDeclaredLabel(AsmState& state, SymbolRecord& symbol)
{
    const uint8_t expected = InProgramSegment(state) ? kKindCodeLabel : kKindDataAddress;
    if (symbol.kind != expected)
        ReportSymbolError(state, SymName_BadType, symbol.Name(), symbol.definition);
    MarkForwardUse(state);
    DefineSymbol(state, symbol, LabelKind(state), state.code.programCounter);
    symbol.flags &= static_cast<uint8_t>(~kSymbolDeclaredOnly);
}

} // namespace assembler
