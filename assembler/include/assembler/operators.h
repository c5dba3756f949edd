// The 34 operator tokens and their functions. An operator token has class 1
// and the value id | precedence << 8 | code << 16; a smaller precedence
// binds tighter.
#pragma once

#include "assembler/asm_token.h"

#include <cstdint>
#include <string_view>

namespace assembler {

struct AsmState;

enum OperatorId : uint8_t {
    kOpIncrement = 0, kOpDecrement, kOpPower, kOpMultiply, kOpDivide, kOpRemainder,
    kOpAdd, kOpSubtract, kOpShiftRight, kOpShiftLeft, kOpLess, kOpGreater,
    kOpLessEqual, kOpGreaterEqual, kOpEqual, kOpNotEqual, kOpAnd, kOpXor, kOpOr,
    kOpLogicalAnd, kOpLogicalOr, kOpMember, kOpMemberPointer, kOpAssign,
    kOpAddAssign, kOpSubtractAssign, kOpMultiplyAssign, kOpDivideAssign,
    kOpRemainderAssign, kOpShiftRightAssign, kOpShiftLeftAssign, kOpAndAssign,
    kOpOrAssign, kOpXorAssign,
    kOperatorCount
};

inline constexpr uint8_t kAssignmentPrecedence = 13;

struct OperatorInfo {
    std::string_view text;
    uint8_t precedence;
    char code;
};
const OperatorInfo& OperatorOf(uint8_t id);

// The operator word of a token.
uint32_t OperatorWord(uint8_t id);
inline uint8_t OperatorIdOf(uint32_t word) { return static_cast<uint8_t>(word); }
inline uint8_t PrecedenceOf(uint32_t word) { return static_cast<uint8_t>(word >> 8); }

// The operator spelled by `text`, or kOperatorCount.
uint8_t FindOperator(std::string_view text);

// Applies operator `id` to two value records; the result is left in `left`.
// A failed check reports its error and ends the statement.
AsmToken& ApplyOperator(AsmState& state, uint8_t id, AsmToken& left, const AsmToken& right);

} // namespace assembler
