// The chip family's operands in a decoded instruction: jump and call
// targets, the resource address of a play, and the immediate byte of an
// equate, as the family's operand readers and patches lay them into the bits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace assembler {

// The instruction bits, from the operand's position, that an operand of
// `familyClass` may take; 0 for a class the family lacks.
std::uint32_t FamilyOperandBits(std::uint32_t familyClass);

// Takes the family operand of `familyClass` (the class number minus the
// first family class) out of `bits`, whose bit 0 is the operand's position,
// and answers the address it holds; none for a class the family lacks.
std::optional<std::uint32_t> TakeFamilyAddress(std::uint32_t familyClass, std::uint32_t& bits);

// Takes the data operand of `dataClass` out of `bits`, the instruction's
// residual, and answers its text; none for a class the family leaves alone.
std::optional<std::string> TakeDataOperand(std::uint32_t dataClass, std::uint32_t& bits);

} // namespace assembler
