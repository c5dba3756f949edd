#include "assembler/operand_fixups.h"

#include "assembler/asm_state.h"
#include "assembler/diagnostics.h"
#include "assembler/field_kinds.h"
#include "assembler/reference_list.h"
#include "assembler/text_format.h"
#include "chip_description/chip_description.h"

#include <string>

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

// The name of a later value in an operand that cannot take one, at the
// statement; the statement goes on (its words are emitted) unless it ends.
void ReportMustComeFirst(AsmState& state, const OperandFixup& fixup, bool endStatement)
{
    const std::string text = FormatText("\"%s\" must be defined before this statement: its operand takes no value "
                                        "that comes later, from a later definition or from the link.",
                                        {std::string_view(fixup.name)});
    if (endStatement)
        ReportErrorTextUnwind(state, text);
    else
        ReportErrorTextNoUnwind(state, text);
}

// The kind that patches a field of `kind` at `place` as the kind's check
// places a known value there: the high-byte kind's byte stands where the
// field does, and a 16-bit code address that is not the whole field of a
// 20-bit encoding is a 16-bit field of its own.
uint32_t KindAtPlace(uint32_t kind, const FieldPlace& place)
{
    constexpr uint32_t kHighByteKind = 134, kLowByteKind = 133;
    constexpr uint32_t kCodeAddress16Kind = 92, kCodeWordKind = 65;
    if (kind == kHighByteKind)
        return kLowByteKind;
    if (kind == kCodeAddress16Kind && !(place.twoWords && place.bit == 0))
        return kCodeWordKind;
    return kind;
}

// A fixup's word (counted from the statement's first) and descriptor.
struct FixupAtField {
    uint32_t word;
    uint32_t descriptor;
};

// A constant that passes bit 15 of a 20-bit encoding's first word (bit 25 of
// the encoding) has there only the bits the word holds, and the image keeps
// bits 0-13 of those: it is patched as the constant of the word's bits from
// its own up, which refuses a value with bits beyond, as a known one is. A
// constant wholly past the word is patched in bits 14 and 15 of the second
// word, which the encoding leaves 0 and the image does not keep, so only 0
// lands there, as a known value. A one-word encoding has no such word.
std::optional<FixupAtField> ConstantPastItsWord(const FieldPlace& place, uint32_t bit)
{
    constexpr uint32_t kWordBits = 16, kLostBits = kWordBits - kImageWordBits;
    if (bit < kWordBits)
        return FixupAtField{place.word, FieldDescriptor(ConstantKindOfWidth(kWordBits - bit), bit)};
    if (!place.twoWords)
        return std::nullopt;
    return FixupAtField{place.word + 1, FieldDescriptor(ConstantKindOfWidth(kLostBits), kImageWordBits)};
}

// Where a fixup of `kind` patches the field at `place`; none where no patch
// of the kind reaches it.
std::optional<FixupAtField> AtField(uint32_t kind, const FieldReach& reach, const FieldPlace& place)
{
    if (reach.kind == FieldReach::kTwoWordField) {
        if (place.twoWords && place.bit == 0)
            return FixupAtField{place.word, FieldDescriptor(kind, 0)};
        return std::nullopt;
    }
    if (reach.kind != FieldReach::kAnyWord && reach.kind != FieldReach::kOwnWord)
        return std::nullopt;
    if (!place.twoWords || place.bit >= kSecondWordBits) {
        const uint32_t bit = place.twoWords ? place.bit - kSecondWordBits : place.bit;
        if (!FieldFitsWord(reach, bit, 16))
            return IsConstantKind(kind) ? ConstantPastItsWord(place, bit) : std::nullopt;
        return FixupAtField{place.word, FieldDescriptor(kind, bit)};
    }
    if (!FieldCrossesWords(reach, place.bit))
        return FixupAtField{place.word + 1, FieldDescriptor(kind, place.bit)};
    return FixupAtField{place.word, FieldDescriptor(kind, place.bit + kAcrossWordsShiftBias)};
}

} // namespace

void PlaceOperandFixups(AsmState& state, OperandNumber operand, const std::optional<FieldPlace>& place,
                        uint32_t statementStart)
{
    for (const OperandFixup& fixup : state.syntax.fixups.operandFixups.fixups) {
        if (fixup.operand != operand)
            continue;
        FixupPlace at = PlaceOf(state, fixup);
        const uint32_t made = KindOfDescriptor(at.descriptor);
        FieldReach reach = ReachOfKind(made);
        // A layout kind knows its fields from the first word; a record that
        // steers the next one has no field.
        if (reach.kind == FieldReach::kLayout || reach.kind == FieldReach::kSteersNext)
            continue;
        std::optional<FixupAtField> field;
        if (place) {
            const uint32_t kind = KindAtPlace(made, *place);
            if (kind != made)
                reach = ReachOfKind(kind);
            field = AtField(kind, reach, *place);
            // An own-word kind reckons from the word the fixup was made for.
            if (field && reach.kind == FieldReach::kOwnWord && statementStart + field->word != at.address)
                field.reset();
        }
        if (!field) {
            ReportMustComeFirst(state, fixup, false);
            return;
        }
        at.MoveTo(statementStart + field->word);
        SetDescriptor(state, fixup, field->descriptor);
    }
}

void RefuseOperandFixups(AsmState& state, OperandNumber operand)
{
    for (const OperandFixup& fixup : state.syntax.fixups.operandFixups.fixups)
        if (fixup.operand == operand) {
            ReportMustComeFirst(state, fixup, true);
            return;
        }
}

} // namespace assembler
