// The readers of the family's play classes (L_PLAYS, L_PLAYM): a resource
// of the PROGRAM resource list, by number ("#n") or by file name.
#pragma once

#include <cstddef>
#include <cstdint>

namespace assembler {

struct AsmState;

// The resource operand that ends the statement; its field of `fieldKind`
// waits for the resource's start address. Answers the resource's index.
std::size_t ReadResourceOperand(AsmState& state, std::uint32_t fieldKind);

// With audio mode 18 or 21 they read a resource operand and answer 0;
// with any other mode they read nothing and answer `value`.
std::uint32_t PlayVoiceOperand(AsmState& state, std::uint32_t value);
std::uint32_t PlayMelodyOperand(AsmState& state, std::uint32_t value);

} // namespace assembler
