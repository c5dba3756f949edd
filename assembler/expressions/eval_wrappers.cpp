// The evaluator's three entries, each under a recovery point of its own: an
// error inside skips one token and gives the value 0, and the statement
// goes on; after a fatal stop, or an error that ends its whole statement,
// the statement ends.
#include "assembler/const_evaluator.h"

#include "assembler/asm_state.h"
#include "assembler/diagnostics.h"
#include "assembler/token_scanner.h"

#include <cctype>

namespace assembler {

namespace {

// Runs `body` as a wrapper. An error that `keepsValue` names keeps what the
// body computed; any other gives 0.
template <typename Body> AsmToken Wrapped(AsmState& state, int keepsValue, Body&& body)
{
    bool& inWrapper = state.diag.inExpressionWrapper;
    const bool outer = inWrapper;
    inWrapper = true;
    AsmToken result;
    const std::optional<int> code = RunAtRecoveryPoint(state, [&] { body(result); });
    inWrapper = outer;
    if (!code)
        return result;
    if (state.diag.stopBuild)
        EndStatement(state, *code);
    if (*code == kWholeStatementUnwind)
        throw StatementUnwind{*code};
    if (*code != keepsValue)
        result = AsmToken{0, 0, 0, 0, 0};
    return result;
}

} // namespace

AsmToken EvalExpression(AsmState& state)
{
    state.syntax.scanner.fieldKind = kFieldNone;
    const AsmToken result = Wrapped(state, Detrop_SEnd, [&state](AsmToken& value) {
        value = EvalConstExpr(state);
        state.syntax.eval.lastExpressionValue = value.value;
        if (state.syntax.scanner.lineMode == 0 && IsPunctuation(state.token, ')'))
            ThrowAsmError(state, Detrop_SEnd);
    });
    state.syntax.eval.lastExpressionValue = result.value;
    return result;
}

uint32_t EvalValueInParens(AsmState& state)
{
    while (state.input.currentChar == ' ' || state.input.currentChar == '\t')
        ReadChar(state);
    if (state.input.currentChar != '(') {
        return Wrapped(state, -1, [&state](AsmToken& value) {
            NextToken(state);
            const AsmToken& token = state.token;
            if (token.tokenClass != kTokenNumber && token.tokenClass != 'B')
                ThrowAsmError(state, Need_Value);
            value.value = token.value;
        }).value;
    }
    ReadChar(state);
    state.syntax.scanner.fieldKind = kFieldNone;
    return Wrapped(state, Miss_SEnd, [&state](AsmToken& value) {
        value = EvalConstExpr(state);
        if (!IsPunctuation(state.token, ')'))
            ThrowAsmError(state, Miss_SEnd);
    }).value;
}

AsmToken EvalOperandOfClass(AsmState& state, uint32_t fieldKind)
{
    const FieldKindOps& ops = state.syntax.fieldKinds[fieldKind % kFieldKindCount];
    ops.enter(state, fieldKind);
    AsmToken result = Wrapped(state, -1, [&state](AsmToken& value) { value = EvalConstExpr(state); });
    FixupState& fixups = state.syntax.fixups;
    fixups.patchClass = state.syntax.eval.forwardCount != 0 ? uint8_t{kKindUndefined} : result.tokenClass;
    if (result.tokenClass != kKindUndefined)
        result.tokenClass = 0;
    state.syntax.eval.lastExpressionValue = result.value;
    ops.check(state, result.value, fixups.patchClass);
    return result;
}

} // namespace assembler
