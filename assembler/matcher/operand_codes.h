// The codes the matcher steps the syntax trie with, and the packing of
// parameters into an instruction word.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace assembler {

struct AsmState;
struct AsmToken;
class InstructionSet;

inline constexpr std::uint32_t kEndCode = 0xF00A;
inline constexpr std::uint32_t kMinusCode = 0xF02D;
inline constexpr std::uint32_t kNumberCode = 0x40000000;
inline constexpr std::uint32_t kOtherCode = 0x50000000;
inline constexpr std::uint32_t kDataClassBase = 0x90000000;
inline constexpr std::uint32_t kBitOperandCode = 0x90000005;
inline constexpr std::uint32_t kValueOperandCode = 0x90000006;
inline constexpr std::size_t kMaxTokenCodes = 16;

// The codes of one token: a name of the chip yields each of its codes, any
// other token one.
struct OperandCodes {
    std::array<std::uint32_t, kMaxTokenCodes> codes; // the first `count` hold codes
    std::size_t count = 0;
    std::span<const std::uint32_t> All() const { return {codes.data(), count}; }
};
OperandCodes ClassifyOperand(const AsmToken& token, const InstructionSet& set);

// The data class of a data variable by its element count (value bits 16-31).
std::optional<std::uint32_t> DataClassOfVariable(std::uint32_t value);

// Where PackFields places parameter `param` (1-based), 31 for nowhere.
// Inline: every instruction word packs its fields through it.
inline std::uint32_t FieldAmount(std::size_t param, std::uint32_t listA, std::uint32_t listB)
{
    const std::uint32_t list = param <= 6 ? listA : listB;
    return (list >> (5 * ((param - 1) % 6))) & 31;
}

// The sum of params[i] << amount(i) over the parameters whose amount is not
// 31: amounts of parameters 1-6 in 5-bit groups of listA, of 7-12 in listB.
std::uint32_t PackFields(std::size_t count, std::span<const std::uint32_t> params, std::uint32_t listA,
                         std::uint32_t listB);

} // namespace assembler
