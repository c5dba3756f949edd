// The needs of a pattern against what the instruction matcher holds (the
// limits of chip_description.h): a pattern past them can never match, so
// the compiler names the class where a limit is first passed.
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

    // A structured class's needs with this pattern as its body.
    MatchNeeds OfClassBody() const;
    // Reports the limit that the class `name`, with this body, is the first
    // to pass (a class whose operand passed one was reported already).
    void ReportClassBody(SymCompilation& c, std::string_view name) const;
    // Reports the operand at which an instruction first holds more
    // parameters than the matcher, unless its class passed on its own.
    void ReportInstruction(SymCompilation& c) const;

private:
    std::uint32_t params_ = 0; // parameters of the pattern so far
    std::uint32_t peak_ = 0;   // the most held at once
    std::uint32_t depth_ = 0;  // of the deepest operand
    bool operandPasses_ = false;
    std::string firstOver_; // the operand at which the pattern first held too many
    std::uint32_t firstOverParams_ = 0;
};

} // namespace assembler::sym
