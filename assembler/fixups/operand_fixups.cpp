#include "assembler/operand_fixups.h"

#include "assembler/asm_state.h"
#include "assembler/diagnostics.h"
#include "assembler/field_kinds.h"


namespace assembler {

namespace {

// The word address, its ordinal and the field descriptor of a noted fixup.
struct FixupPlace {
    uint32_t& address;
    uint32_t& ordinal;
    uint32_t descriptor;

    // The field is in the statement's word at `target`.
    void MoveTo(uint32_t target)
    {
        ordinal += target - address;
        address = target;
    }
};

FixupPlace PlaceOf(AsmState& state, const OperandFixup& fixup)
{
    if (fixup.record)
        return {fixup.record->address, fixup.record->ordinal, fixup.record->Descriptor()};
    ModuleAddressReference& reference = state.syntax.eval.moduleAddressReferences[fixup.moduleReference];
    return {reference.address, reference.ordinal, reference.descriptor};
}

void SetDescriptor(AsmState& state, const OperandFixup& fixup, uint32_t descriptor)
{
    if (fixup.record)
        fixup.record->SetDescriptor(descriptor);
    else
        state.syntax.eval.moduleAddressReferences[fixup.moduleReference].descriptor = descriptor;
}

// A0107: the symbol must be defined before the statement.
void ReportMustComeFirst(AsmState& state, const OperandFixup& fixup, unsigned flags)
{
    ReportAsmErrorF(state, kReportAsError | kReportSavePosition | kReportClearOk | flags, Symbol_Predef,
                    {std::string_view(fixup.name)});
}

bool CanPatchAt(const FieldReach& reach, const FieldPlace& place, uint32_t target, uint32_t address)
{
    const bool wordAllowed = reach.kind == FieldReach::kAnyWord || target == address;
    return wordAllowed && FieldFitsWord(reach, place.bit, place.wordBits);
}

} // namespace

void PlaceOperandFixups(AsmState& state, OperandNumber operand, const std::optional<FieldPlace>& place,
                        uint32_t statementStart)
{
    for (const OperandFixup& fixup : state.syntax.fixups.operandFixups.fixups) {
        if (fixup.operand != operand)
            continue;
        FixupPlace at = PlaceOf(state, fixup);
        const uint8_t kind = KindOfDescriptor(at.descriptor);
        const FieldReach reach = ReachOfKind(kind);
        if (reach.kind == FieldReach::kNoWord || reach.kind == FieldReach::kLayout)
            continue; // a layout kind knows its fields from the first word
        const uint32_t target = place ? statementStart + place->word : 0;
        if (!place || !CanPatchAt(reach, *place, target, at.address)) {
            ReportMustComeFirst(state, fixup, 0);
            return;
        }
        at.MoveTo(target);
        SetDescriptor(state, fixup, FieldDescriptor(kind, place->bit));
    }
}

void RefuseOperandFixups(AsmState& state, OperandNumber operand)
{
    for (const OperandFixup& fixup : state.syntax.fixups.operandFixups.fixups)
        if (fixup.operand == operand) {
            ReportMustComeFirst(state, fixup, kReportEndStatement);
            return;
        }
}

} // namespace assembler
