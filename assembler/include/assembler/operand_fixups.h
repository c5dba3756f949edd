// The fixups of an operand whose value comes later are made where the
// operand is read, before the instruction's layout places its field; once
// the instruction is matched, they move to the word and bit of that field,
// so that the patch puts the value where a known value would have gone.
#pragma once

#include <cstdint>
#include <optional>

namespace assembler {

struct AsmState;

// The number of an operand that the matcher reads, from 0 in reading order:
// wide enough that no statement's operands wrap it.
using OperandNumber = uint32_t;
inline constexpr OperandNumber kNoOperand = UINT32_MAX;

// Where the instruction places an operand's field: the word (counted from
// the statement's first), the field's lowest bit in it, and the word's width.
struct FieldPlace {
    uint32_t word = 0;
    uint32_t bit = 0;
    uint32_t wordBits = 16;
};

// Moves the fixups of `operand` to `place`. A field that is not placed
// exactly once (no place), or a place its fixups cannot patch, gives A0107:
// the symbol must be defined before the statement.
void PlaceOperandFixups(AsmState& state, OperandNumber operand, const std::optional<FieldPlace>& place,
                        uint32_t statementStart);
// Ends the statement with A0107 at the name `operand` waits for: the
// statement cannot keep track of it.
void RefuseOperandFixups(AsmState& state, OperandNumber operand);

} // namespace assembler
