// Where the patch of each kind finds its field, so that a field the
// instruction places away from bit 0 of its first word can be patched
// there: the matcher moves the fixup to the field's word and bit.
#include "assembler/field_kinds.h"
#include "assembler/reference_list.h"
#include "chip_description/chip_description.h"

#include "field_operations.h"

namespace assembler {

FieldReach ReachOfKind(uint32_t kind)
{
    using namespace fields;
    if (InRange(kind, kFirstUnsignedKind, kLastUnsignedKind))
        return {FieldReach::kAnyWord, kind - 105};
    // A code address of 16 bits and more spans two words as a 20-bit
    // encoding places it.
    if (InRange(kind, kFirstAbsoluteKind, kLastAbsoluteKind))
        return {kind - 76 <= 15 ? FieldReach::kAnyWord : FieldReach::kTwoWordField, kind - 76};
    if (InRange(kind, kFirstWrappedKind, kLastWrappedKind))
        return {kind - 84 <= 15 ? FieldReach::kAnyWord : FieldReach::kTwoWordField, kind - 84};
    if (InRange(kind, kFirstDataKind, kLastDataKind))
        return {FieldReach::kAnyWord, kind - 114};
    // Reckoned from the fixup's address: a relative offset.
    if (InRange(kind, kFirstRelativeKind, kLastRelativeKind))
        return {FieldReach::kOwnWord, kind - 67};
    if (kind == 105)
        return {FieldReach::kOwnWord, 6};
    if (kind == 64)
        return {FieldReach::kOwnWord, 15};
    switch (kind) {
    case 20: case 21: case 22: case 27: case 28: case 133:
        return {FieldReach::kAnyWord, 8};
    case 19: case 23: case 24: case 26: case 65: case 134:
        return {FieldReach::kAnyWord, 16};
    case 0: case 1: case 2: case 3: case 4: case 5: case 70: case 131: case 132:
        return {FieldReach::kNoWord, 0};
    default:
        break;
    }
    if (InRange(kind, kFirstSuffixKind, kFirstSuffixKind + 7))
        return {FieldReach::kAnyWord, 16};
    if (InRange(kind, kFirstTransformKind, kFirstTransformKind + 7) || kind == 62)
        return {FieldReach::kSteersNext, 0};
    return {FieldReach::kLayout, 0};
}

bool IsConstantKind(uint32_t kind) { return fields::InRange(kind, fields::kFirstUnsignedKind, fields::kLastUnsignedKind); }
uint32_t ConstantKindOfWidth(uint32_t n) { return fields::kFirstUnsignedKind - 1 + n; }

bool FieldFitsWord(const FieldReach& reach, uint32_t bit, uint32_t wordBits)
{
    return bit < kFieldShiftLimit && bit + reach.width <= wordBits;
}

bool FieldCrossesWords(const FieldReach& reach, uint32_t bit)
{
    return bit < kSecondWordBits && bit + reach.width > kSecondWordBits;
}

std::optional<FieldSpan> SpanOfDescriptor(uint32_t descriptor)
{
    const FieldReach reach = ReachOfKind(KindOfDescriptor(descriptor));
    const uint32_t shift = ShiftOfDescriptor(descriptor);
    if (reach.kind != FieldReach::kAnyWord && reach.kind != FieldReach::kOwnWord)
        return shift == 0 ? std::optional(FieldSpan{}) : std::nullopt;
    if (FieldFitsWord(reach, shift, 16))
        return FieldSpan{shift, false};
    if (shift >= kAcrossWordsShiftBias && FieldCrossesWords(reach, shift - kAcrossWordsShiftBias))
        return FieldSpan{shift - kAcrossWordsShiftBias, true};
    return std::nullopt;
}

bool DescriptorFitsWord(uint32_t descriptor) { return SpanOfDescriptor(descriptor).has_value(); }

} // namespace assembler
