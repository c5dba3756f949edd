// The constant-expression evaluator and its three wrappers. The result is a
// value record: class 0 a plain number, 30 an I/O register, 40 a value not
// known yet, '@' a code label, 'D' and 'F' data labels.
#pragma once

#include "assembler/asm_token.h"

#include <cstdint>

namespace assembler {

struct AsmState;

// Parentheses, '?:' branches and function arguments nest one evaluation in
// another. Beyond this depth A0070 is reported and the rest of the line is
// dropped (a wrapper gives 0), whatever stack the thread was given.
inline constexpr int kMaxExpressionNesting = 2000;

// Reads the next token and evaluates one expression; the first token behind
// it is left current.
AsmToken EvalConstExpr(AsmState& state);
// For directives: field kind 0, under a recovery point of its own.
AsmToken EvalExpression(AsmState& state);
// The '%' value of a text: a number, a constant, or an expression in parentheses.
uint32_t EvalValueInParens(AsmState& state);
// An instruction or data operand under field kind `fieldKind`.
AsmToken EvalOperandOfClass(AsmState& state, uint32_t fieldKind);

} // namespace assembler
