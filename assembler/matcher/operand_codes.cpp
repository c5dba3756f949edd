#include "operand_codes.h"

#include "assembler/asm_token.h"
#include "assembler/instruction_set.h"
#include "assembler/symbol_record.h"

#include <algorithm>

namespace assembler {
namespace {


OperandCodes One(std::uint32_t code)
{
    OperandCodes codes;
    codes.codes[0] = code;
    codes.count = 1;
    return codes;
}

// The code list that starts at `wordIndex` in the word table, up to its 0.
OperandCodes NameCodes(const InstructionSet& set, std::uint32_t wordIndex)
{
    OperandCodes codes;
    const auto& words = set.Tables().words;
    for (std::size_t at = wordIndex; at < words.size() && words[at] != 0 && codes.count < kMaxTokenCodes; ++at)
        codes.codes[codes.count++] = words[at];
    return codes;
}

} // namespace

std::optional<std::uint32_t> DataClassOfVariable(std::uint32_t value)
{
    // A variable of one element is a byte; two and four make a word and a
    // double word; other counts fit no data class.
    switch (value >> 16) {
    case 0: case 1: return 0;
    case 2: return 1;
    case 4: return 2;
    default: return std::nullopt;
    }
}

OperandCodes ClassifyOperand(const AsmToken& token, const InstructionSet& set)
{
    const std::uint8_t cls = token.tokenClass;
    switch (cls) {
    case 1: // an operator: its character
        return One(0xF000 | ((token.value >> 16) & 0xFF));
    case 2: // punctuation; both the line end and the input end end the statement
        return One(token.IsEndOfLine() ? kEndCode : 0xF000 | (token.value & 0xFF));
    case 0: case kKindIoRegister: case kKindConstant:
        return One(kNumberCode);
    case kKindIoBit: case 'P':
        return One(kBitOperandCode);
    case kKindImmediate:
        return One(kValueOperandCode);
    case kKindInstructionName:
        return NameCodes(set, token.value);
    default:
        break;
    }
    if (cls == kKindDataLabel || cls == kKindModuleDataLabel) {
        if (std::optional<std::uint32_t> dataClass = DataClassOfVariable(token.value))
            return One(kDataClassBase + *dataClass + 1);
    }
    return One(kOtherCode);
}

std::uint32_t PackFields(std::size_t count, std::span<const std::uint32_t> params, std::uint32_t listA,
                         std::uint32_t listB)
{
    std::uint32_t sum = 0;
    for (std::size_t i = std::min(count, params.size()); i >= 1; --i) {
        const std::uint32_t amount = FieldAmount(i, listA, listB);
        if (amount < 31)
            sum += params[i - 1] << amount;
    }
    return sum;
}

} // namespace assembler
