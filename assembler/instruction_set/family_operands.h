// The chip family's address classes in a decoded instruction: jump and call
// targets, and the resource address of a play, as the family's operand
// readers and address patches lay them into the instruction's bits.
#pragma once

#include <cstdint>
#include <optional>

namespace assembler {

// The instruction bits, from the operand's position, that an operand of
// `familyClass` may take; 0 for a class the family lacks.
std::uint32_t FamilyOperandBits(std::uint32_t familyClass);

// Takes the family operand of `familyClass` (the class number minus the
// first family class) out of `bits`, whose bit 0 is the operand's position,
// and answers the address it holds; none for a class the family lacks.
std::optional<std::uint32_t> TakeFamilyAddress(std::uint32_t familyClass, std::uint32_t& bits);

} // namespace assembler
