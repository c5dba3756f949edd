// Values that the link supplies to a module's operand: an imported name's,
// and in an optimized module that of its own labels, of "$" and of its
// anonymous labels. The link adds such a value to what the statement left
// in the field, so a field takes it only as `name` or `name+number`.
#pragma once

#include "assembler/asm_token.h"
#include "assembler/operators.h"

#include <cstdint>
#include <string_view>

namespace assembler {

struct AsmState;
struct SymbolRecord;

// The operand just scanned, `symbol`'s name, is one whose value the link
// supplies (in a module build only).
bool LinkSuppliesName(const AsmState& state, const AsmToken& token, const SymbolRecord& symbol);
// In an optimized module, "$" and the anonymous labels.
bool LinkSuppliesAddresses(const AsmState& state);

// An operator between two values, either of which the link may supply
// (`leftLinked`, `rightLinked`), that leaves a form the link can complete:
// such a value plus a number, or minus a number that leaves no borrow.
inline bool LinkCompletes(uint8_t operatorId, const AsmToken& left, bool leftLinked, const AsmToken& right,
                          bool rightLinked)
{
    if (!leftLinked && !rightLinked)
        return true;
    if (operatorId == kOpAdd)
        return !(leftLinked && rightLinked);
    return operatorId == kOpSubtract && !rightLinked && right.value <= left.value;
}

// Refuses the statement at its line, naming the value the link supplies:
// one message, and the rest of the statement is not read.
void RefuseLinkValueForm(AsmState& state, std::string_view name);

} // namespace assembler
