#include "assembler/asm_state.h"
#include "assembler/field_kinds.h"

#include "field_operations.h"

#include <utility>

namespace assembler {
namespace {

// The table holds plain function pointers; each kind gets its own
// instance that knows its number.
template <uint32_t Kind> void Enter(AsmState& state, uint32_t)
{
    state.syntax.scanner.fieldKind = EnteredFieldKind(Kind);
}
template <uint32_t Kind> void Check(AsmState& state, uint32_t& value, uint8_t operandClass)
{
    fields::CheckKind(state, Kind, value, operandClass);
}
template <uint32_t Kind> void Patch(AsmState& state, const FixupRecord& fixup)
{
    fields::PatchKind(state, Kind, fixup);
}

template <size_t... Kinds>
void Fill(std::array<FieldKindOps, kFieldKindCount>& table, std::index_sequence<Kinds...>)
{
    ((table[Kinds] = FieldKindOps{Enter<Kinds>, Check<Kinds>, Patch<Kinds>}), ...);
}

} // namespace

uint32_t EnteredFieldKind(uint32_t kind)
{
    using fields::InRange;
    // These kinds scan their operand as a plain value.
    if (kind <= 4 || InRange(kind, 21, 24) || InRange(kind, 30, 45) || kind == 62 || kind >= kFieldKindCount)
        return 0;
    return kind;
}

void RegisterFieldKinds(std::array<FieldKindOps, kFieldKindCount>& table)
{
    Fill(table, std::make_index_sequence<kFieldKindCount>());
}

} // namespace assembler
