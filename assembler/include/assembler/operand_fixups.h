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

// Where the instruction places an operand's field: the first word of the
// encoding that holds it (counted from the statement's first), the field's
// lowest bit in the encoding's value, and whether the encoding is a 20-bit
// one of two words.
struct FieldPlace {
    uint32_t word = 0;
    uint32_t bit = 0;
    bool twoWords = false;
};

// Moves the fixups of `operand` to the field at `place`. A field that is not
// placed exactly once (no place), or one that its fixups cannot patch there,
// refuses the name: it must be defined before the statement.
void PlaceOperandFixups(AsmState& state, OperandNumber operand, const std::optional<FieldPlace>& place,
                        uint32_t statementStart);
// Ends the statement at the name `operand` waits for, which must be defined
// before it: the statement cannot keep track of it.
void RefuseOperandFixups(AsmState& state, OperandNumber operand);

} // namespace assembler
