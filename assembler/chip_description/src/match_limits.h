// The needs of a pattern against what the instruction matcher holds (the
// limits of chip_description.h): a pattern past them can never match, so
// the compiler notes the class where a limit is first passed, for the
// statements that the pattern would take.
#pragma once

#include "class_table.h"

#include <string>
#include <string_view>

namespace assembler::sym {

struct SymCompilation;

bool PassesMatchLimits(const MatchNeeds& needs);

// Taken operand by operand, in the pattern's order.
class PatternNeeds {
public:
    void AddOperand(const OperandClass& operandClass, std::string_view name);

    // A structured class's needs with this pattern as its body, with the
    // note of the first class in it past a limit.
    MatchNeeds OfClassBody() const;
    // Notes the limit that the class `name`, with this body, is the first to
    // pass (a class whose operand passed one keeps that one's note).
    void NoteClassBody(SymCompilation& c, std::string_view name);
    // The note (SymCompilation::limitNotes) of an instruction with this
    // pattern: the operand at which it first holds more parameters than the
    // matcher, or the class of an operand past a limit; -1 for none.
    std::int32_t NoteInstruction(SymCompilation& c) const;

private:
    std::uint32_t params_ = 0; // parameters of the pattern so far
    std::uint32_t peak_ = 0;   // the most held at once
    std::uint32_t depth_ = 0;  // of the deepest operand
    std::int32_t note_ = -1;   // of the first operand past a limit, or of this class
    std::string firstOver_; // the operand at which the pattern first held too many
    std::uint32_t firstOverParams_ = 0;
};

} // namespace assembler::sym
