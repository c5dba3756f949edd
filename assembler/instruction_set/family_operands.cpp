#include "family_operands.h"

#include "assembler/text_format.h"

namespace assembler {
namespace {

enum FamilyClass : std::uint32_t { kJump = 0, kPlayVoice = 1, kPlayMelody = 2, kCompareJump = 3 };

// Both forms take the low 14 bits of a two-word instruction: bits 10-13
// come from the first word's bits 0-3.
constexpr std::uint32_t kOperandBits = 0x3FFF;

// The data class IMM_BYTE: an immediate equate's byte, which the family's
// instructions always place in the low byte of their value.
constexpr std::uint32_t kImmediateByteClass = 5;
constexpr std::uint32_t kImmediateByteBits = 0xFF;

} // namespace

std::uint32_t FamilyOperandBits(std::uint32_t familyClass)
{
    return familyClass <= kCompareJump ? kOperandBits : 0;
}

std::optional<std::uint32_t> TakeFamilyAddress(std::uint32_t familyClass, std::uint32_t& bits)
{
    const std::uint32_t field = bits & kOperandBits;
    std::uint32_t address = 0;
    switch (familyClass) {
    case kJump:
    case kCompareJump: address = field; break;
    // A play address keeps bits 4-9 in place, 10-13 as a jump's and 14-17
    // in bits 0-3; its bits 0-3 are always zero.
    case kPlayVoice:
    case kPlayMelody: address = (field & 0x3F0) | (field & 0x3C00) | (field & 0xF) << 14; break;
    default: return std::nullopt;
    }
    bits &= ~kOperandBits;
    return address;
}

std::optional<std::string> TakeDataOperand(std::uint32_t dataClass, std::uint32_t& bits)
{
    if (dataClass != kImmediateByteClass)
        return std::nullopt;
    const std::uint32_t value = bits & kImmediateByteBits;
    bits &= ~kImmediateByteBits;
    return FormatText("#0x%X", {value});
}

} // namespace assembler
