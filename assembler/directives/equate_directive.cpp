// EQU and the assignment form "name = value".
#include "assembler/directives.h"

#include "assembler/asm_state.h"
#include "assembler/const_evaluator.h"
#include "assembler/diagnostics.h"
#include "assembler/symbol_definitions.h"
#include "assembler/token_scanner.h"
#include "directive_handlers.h"

namespace assembler {

namespace {

// EvaluateEquateOperand puts this class on a '#' operand once its value has passed the range
// check.
constexpr uint8_t kClassImmediate = 'R';
// First value that is too big: "#15" is accepted, "#16" is Over_Imm_Range.
constexpr uint32_t kImmediateLimit = 16;

// Token classes an equate takes over whole. They have to be caught before evaluation, because
// EvalConstExpr refuses bit names with No_Bit.
bool PassesUnchanged(uint8_t tokenClass)
{
    return tokenClass == kKindIoRegister || tokenClass == kKindIoBit || tokenClass == kKindRamBit
           || tokenClass == kKindImmediate || tokenClass == kKindOperandForm;
}

bool IsExpressionStart(const AsmToken& token)
{
    switch (token.tokenClass) {
    case kTokenNumber:
    case kTokenOperator:
    case kTokenPunctuation:
    case 17:
    case kKeywordFunction:
    case kKindCodeLabel:
    case kKindConstant:
    case kKindDataLabel:
    case kKindDataAddress:
        // A line end is no start even if its token has one of these classes, so "NAME EQU" with
        // nothing behind it ends in EQU_Fail.
        return !token.IsEndOfLine();
    default:
        return false;
    }
}

} // namespace

// Reads one operand and leaves the token behind it current, whichever path is taken.
AsmToken EvaluateEquateOperand(AsmState& state)
{
    NextToken(state);
    AsmToken first = state.token;
    if (first.tokenClass == kTokenPunctuation && first.value == '#') {
        AsmToken immediate = EvalConstExpr(state);
        // The comparison is unsigned, so "#-1" arrives as 0xFFFFFFFF and is refused as well.
        if (immediate.value >= kImmediateLimit)
            ThrowAsmError(state, Over_Imm_Range);
        immediate.tokenClass = kClassImmediate;
        return immediate;
    }
    if (first.tokenClass == kKindInstructionName || PassesUnchanged(first.tokenClass)) {
        NextToken(state);
        return first;
    }
    if (!IsExpressionStart(first))
        ThrowAsmError(state, EQU_Fail);
    // EvalConstExpr scans its own first token, so the one read here for the decision has to go
    // back first.
    PushBackToken(state);
    AsmToken value = EvalConstExpr(state);
    // A register in parentheses comes out of the evaluator still as a register and keeps that
    // class; other known results become plain constants.
    if (value.tokenClass != kKindUndefined && value.tokenClass != kKindIoRegister)
        value.tokenClass = kKindConstant;
    return value;
}

// The class of the operand, not the symbol's earlier kind, selects how the symbol is defined.
void DefineEquate(AsmState& state, SymbolRecord& symbol, bool assignment)
{
    const AsmToken value = EvaluateEquateOperand(state);
    switch (value.tokenClass) {
    case kKindUndefined:
        return; // defined once its value is known
    case kKindInstructionName:
        if (symbol.kind == kKindInstructionName)
            ReportSymbolError(state, Symbol_Predef, symbol.Name(), symbol.definition);
        DefineSymbol(state, symbol, kKindInstructionName, value.value);
        symbol.link = value.aux; // the syntax number
        return;
    case kKindIoRegister:
    case kKindIoBit:
    case kKindRamBit:
    case kKindImmediate:
    case kKindOperandForm:
        // The assignment form stores the reassignable kind one above.
        return DefineSymbol(state, symbol, static_cast<uint8_t>(value.tokenClass + (assignment ? 1 : 0)),
                            value.value);
    // These classes serve directly as the symbol's kind, and the assignment form makes no
    // difference to them.
    case 35:
    case 38:
    case 100:
        return DefineSymbol(state, symbol, value.tokenClass, value.value);
    case kKindConstant:
        if (assignment)
            return DefineCodeConstant(state, symbol, value.value);
        return DefineConstant(state, symbol, value.value);
    default:
        ThrowAsmError(state, Symbol_BadType);
    }
}

void EquDirective(AsmState& state, SymbolRecord* label)
{
    // EQU defines the name to its left, so a line without one has nothing to define.
    if (!label)
        ThrowAsmError(state, Syntax_Error);
    DefineEquate(state, *label, false);
}

} // namespace assembler
