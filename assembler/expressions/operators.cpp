/*
 * Holds the operator table and does the arithmetic of the evaluator on unsigned 32-bit values.
 * ApplyOperator sends an operator id to its rule, which first checks the classes of both operands
 * (0 is a plain number), then the range, and then writes the result over the left operand. A
 * refused operation goes through Failed before the left value is changed. Only addition and
 * subtraction can leave a label or an undefined name as the result; the other operators give a
 * plain number.
 */
#include "assembler/operators.h"

#include "assembler/asm_state.h"
#include "assembler/diagnostics.h"

#include <array>
#include <bit>
#include <cmath>

namespace assembler {

namespace {

constexpr uint8_t kUndefinedClass = 40;

// The position in this table is the operator's id, so rows cannot be moved without changing the
// ids. A lower precedence number binds tighter: "*" with 3 goes before "+" with 4, which makes
// 2+3*4 equal 14.
constexpr std::array<OperatorInfo, kOperatorCount> kOperators{{
    {"++", 1, 'A'}, {"--", 1, 'B'}, {"**", 2, 'M'}, {"*", 3, '*'}, {"/", 3, '/'}, {"%", 3, '%'},
    {"+", 4, '+'}, {"-", 4, '-'}, {">>", 5, 'N'}, {"<<", 5, 'O'}, {"<", 6, '<'}, {">", 6, '>'},
    {"<=", 6, 'P'}, {">=", 6, 'Q'}, {"==", 7, 'R'}, {"!=", 7, 'S'}, {"&", 8, '&'}, {"^", 9, '^'},
    {"|", 10, '|'}, {"&&", 11, 'T'}, {"||", 12, 'U'}, {"->", 0, 'V'}, {"->*", 0, 'W'},
    {"=", 13, '='}, {"+=", 13, 'C'}, {"-=", 13, 'D'}, {"*=", 13, 'E'}, {"/=", 13, 'F'},
    {"%=", 13, 'G'}, {">>=", 13, 'H'}, {"<<=", 13, 'I'}, {"&=", 13, 'J'}, {"|=", 13, 'K'},
    {"^=", 13, 'L'},
}};

bool Known(const AsmToken& v) { return v.tokenClass != kUndefinedClass && !(v.flags & kSymbolNotFinal); }
bool NotFinal(const AsmToken& v) { return (v.flags & kSymbolNotFinal) != 0; }

// Reports and ends the statement; outside any statement (a fatal stop
// then) the left operand comes back unchanged.
AsmToken& Failed(AsmState& state, int index, AsmToken& left)
{
    ThrowAsmError(state, index);
    return left;
}

bool BothKnown(const AsmToken& left, const AsmToken& right) { return Known(left) && Known(right); }

AsmToken& Number(AsmToken& left, uint32_t value)
{
    // The class must be cleared because the left operand may have been a label, and the result no
    // longer is one.
    left.tokenClass = 0;
    left.value = value;
    return left;
}

AsmToken& Truth(AsmToken& left, bool value) { return Number(left, value ? 1 : 0); }

bool Typed(AsmState& state) { return state.syntax.scanner.fieldKind >= kFirstTypedField; }

AsmToken& Add(AsmState& state, AsmToken& left, const AsmToken& right)
{
    // A typed field needs to know which kind of label it got, so a number plus a label takes the
    // label's class and two labels are refused. In other fields the left class simply stays.
    // Undefined operands are not refused here, which lets a forward reference such as U1+1
    // through.
    if (Typed(state)) {
        if (left.tokenClass == 0)
            left.tokenClass = right.tokenClass;
        else if (right.tokenClass != 0)
            return Failed(state, BAD_EXPRESS, left);
    }
    // Added in 64 bits so that a carry shows: 0xFFFFFFFF+1 is 0x100000000 and is refused instead
    // of wrapping to 0.
    const uint64_t sum = uint64_t{left.value} + right.value;
    if (sum > 0xFFFFFFFFu)
        return Failed(state, Over_Range, left);
    left.value = static_cast<uint32_t>(sum);
    return left;
}

AsmToken& Subtract(AsmState& state, AsmToken& left, const AsmToken& right)
{
    if (left.tokenClass != right.tokenClass) {
        // The right side must be settled, since its value is taken away now. An undefined left
        // side may stay when a number is subtracted, and keeps its class.
        if (right.tokenClass == kUndefinedClass || NotFinal(right))
            return Failed(state, BAD_EXPRESS, left);
        if (Typed(state) && left.tokenClass != 0 && right.tokenClass != 0)
            return Failed(state, OP_SAME_TYPE, left);
    } else {
        if (left.tokenClass == kUndefinedClass || NotFinal(left) || NotFinal(right))
            return Failed(state, BAD_EXPRESS, left);
        left.tokenClass = 0; // label minus label of one kind is a number
    }
    // Values are unsigned, so 3-5 is an error and not 0xFFFFFFFE.
    if (right.value > left.value)
        return Failed(state, Over_Range, left);
    left.value -= right.value;
    return left;
}

int BitLength(uint32_t value) { return 32 - std::countl_zero(value); }

AsmToken& Multiply(AsmState& state, AsmToken& left, const AsmToken& right)
{
    if (!BothKnown(left, right))
        return Failed(state, BAD_EXPRESS, left);
    if (left.tokenClass != 0 && right.tokenClass != 0)
        return Failed(state, BAD_EXPRESS, left);
    // Factors of a and b bits give a product of at most a+b bits, so a sum up to 32 cannot
    // overflow: 0xFFFF*0xFFFF has 16+16 and passes. 0x10000*0x8000 has 17+16 and is refused,
    // although 0x80000000 would fit. A factor of 0 or 1 has fewer than 2 bits and skips the test.
    const int a = BitLength(left.value);
    const int b = BitLength(right.value);
    // The guard of the original rule: also refuses some products that fit.
    if (a >= 2 && b >= 2 && a + b >= 33)
        return Failed(state, Over_Range, left);
    return Number(left, left.value * right.value);
}

AsmToken& Divide(AsmState& state, AsmToken& left, const AsmToken& right, bool remainder)
{
    if (!BothKnown(left, right))
        return Failed(state, BAD_EXPRESS, left);
    // A label may be divided by a number or by a label of its own class, but a number may not be
    // divided by a label.
    if (right.tokenClass != 0 && right.tokenClass != left.tokenClass)
        return Failed(state, BAD_EXPRESS, left);
    if (right.value == 0)
        return Failed(state, Over_Range, left);
    return Number(left, remainder ? left.value % right.value : left.value / right.value);
}

AsmToken& Compare(AsmState& state, uint8_t id, AsmToken& left, const AsmToken& right)
{
    if (!BothKnown(left, right))
        return Failed(state, BAD_EXPRESS, left);
    // A label may be compared with a number; only two labels of different classes are refused.
    if (left.tokenClass != 0 && right.tokenClass != 0 && left.tokenClass != right.tokenClass)
        return Failed(state, OP_SAME_TYPE, left);
    const uint32_t a = left.value;
    const uint32_t b = right.value;
    switch (id) {
    case kOpLess: return Truth(left, a < b);
    case kOpGreater: return Truth(left, a > b);
    case kOpLessEqual: return Truth(left, a <= b);
    case kOpGreaterEqual: return Truth(left, a >= b);
    case kOpEqual: return Truth(left, a == b);
    default: return Truth(left, a != b);
    }
}

// Computed in double precision; a finite result is truncated toward zero
// and wrapped modulo 2^32, a result that is no number reports A0055.
AsmToken& Power(AsmState& state, AsmToken& left, const AsmToken& right)
{
    if (left.tokenClass != 0 || right.tokenClass != 0)
        return Failed(state, OP_NEED_INT, left);
    // Both operands are read as signed here, so 0xFFFFFFFF is the exponent -1, and 0**-1 becomes
    // infinite and is refused below.
    const double result = std::pow(static_cast<double>(static_cast<int32_t>(left.value)),
                                   static_cast<double>(static_cast<int32_t>(right.value)));
    if (!std::isfinite(result))
        return Failed(state, Over_Range, left);
    const double truncated = std::trunc(result);
    const double wrapped = std::fmod(truncated, 4294967296.0);
    // A negative result is moved up by 2^32 first: -8 becomes 4294967288, which is 0xFFFFFFF8. The
    // step through int64_t holds every value of that range.
    const auto value = static_cast<uint32_t>(static_cast<int64_t>(wrapped < 0 ? wrapped + 4294967296.0 : wrapped));
    return Number(left, value);
}

} // namespace

const OperatorInfo& OperatorOf(uint8_t id) { return kOperators[id]; }

// Packs id, precedence and code into one token value, from the low byte up: "+" has id 6,
// precedence 4 and code 0x2B, giving 0x2B0406.
uint32_t OperatorWord(uint8_t id)
{
    const OperatorInfo& info = kOperators[id];
    return id | uint32_t{info.precedence} << 8 | uint32_t{static_cast<uint8_t>(info.code)} << 16;
}

// Matches the whole text, so the order of ">" and ">>=" does not matter. No match gives
// kOperatorCount, which is not a valid index for OperatorOf.
uint8_t FindOperator(std::string_view text)
{
    for (uint8_t id = 0; id < kOperatorCount; ++id)
        if (kOperators[id].text == text)
            return id;
    return kOperatorCount;
}

AsmToken& ApplyOperator(AsmState& state, uint8_t id, AsmToken& left, const AsmToken& right)
{
    switch (id) {
    case kOpAnd: case kOpXor: case kOpOr:
        if (!BothKnown(left, right))
            return Failed(state, BAD_EXPRESS, left);
        return Number(left, id == kOpAnd ? left.value & right.value
                            : id == kOpXor ? left.value ^ right.value : left.value | right.value);
    case kOpShiftLeft: case kOpShiftRight:
        if (!Known(left))
            return Failed(state, BAD_EXPRESS, left);
        if (right.tokenClass != 0)
            return Failed(state, OP_NEED_INT, left);
        // The count is taken modulo 32, so 1<<33 is 1<<1, or 2; C++ leaves a shift by 32 or more
        // undefined.
        return Number(left, id == kOpShiftLeft ? left.value << (right.value & 31) : left.value >> (right.value & 31));
    case kOpAdd: return Add(state, left, right);
    case kOpSubtract: return Subtract(state, left, right);
    case kOpMultiply: return Multiply(state, left, right);
    case kOpDivide: return Divide(state, left, right, false);
    case kOpRemainder: return Divide(state, left, right, true);
    case kOpLess: case kOpGreater: case kOpLessEqual: case kOpGreaterEqual: case kOpEqual: case kOpNotEqual:
        return Compare(state, id, left, right);
    case kOpLogicalAnd: case kOpLogicalOr:
        if (!BothKnown(left, right))
            return Failed(state, BAD_EXPRESS, left);
        // Both sides were evaluated before this call, so an undefined right side is refused even
        // when the left one decides the result.
        return Truth(left, id == kOpLogicalAnd ? (left.value && right.value) : (left.value || right.value));
    case kOpPower: return Power(state, left, right);
    default: return Failed(state, BAD_EXPRESS, left);
    }
}

} // namespace assembler
