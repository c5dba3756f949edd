/*
 * Computes the evaluator's built-in functions, picked by number in CallExpressionFunction. Each
 * one reads its own argument from the source: a word, a single token, or a whole expression
 * through ArgumentValue, which enters the evaluator again, so calls can nest. A bad argument
 * leaves as an assembler error, not as a special return value. The stored integer in
 * state.syntax.eval is the one result that outlives its call.
 */
#include "expression_functions.h"

#include "assembler/asm_state.h"
#include "assembler/const_evaluator.h"
#include "assembler/diagnostics.h"
#include "assembler/token_scanner.h"
#include "platform/no_case.h"
#include "platform/paths.h"
#include "platform/regular_file.h"

#include <cmath>
#include <filesystem>

namespace assembler {

namespace {

// A missing parenthesis ends the statement, or stops the build for @DEFINED.
void Expect(AsmState& state, char c, int index, bool fatal = false)
{
    if (ExpectChar(state, c))
        return;
    if (fatal)
        RaiseAsmError(state, index);
    else
        ThrowAsmError(state, index);
}

// The expression of @SIN_FF and @SET_GLOBAL_INT, evaluated in place as if
// inside a wrapper, then ')'.
uint32_t ArgumentValue(AsmState& state)
{
    Expect(state, '(', Miss_SStart);
    bool& inWrapper = state.diag.inExpressionWrapper;
    const bool outer = inWrapper;
    // No recovery point is set here, so an error passes on to the caller's. Both ways out must put
    // the flag back, or later code would run as if still inside a wrapper.
    inWrapper = true;
    AsmToken value;
    try {
        value = EvalConstExpr(state);
    } catch (...) {
        inWrapper = outer;
        throw;
    }
    inWrapper = outer;
    // The evaluator has already read the token that ended the expression, so ')' is tested in
    // state.token and not with Expect.
    if (!IsPunctuation(state.token, ')'))
        ThrowAsmError(state, Miss_SEnd);
    return value.value;
}

uint32_t SysValue(AsmState& state)
{
    Expect(state, '(', Miss_SStart);
    if (!ReadWord(state, kWordPlain) || !platform::EqualsNoCase(state.syntax.scanner.word, "RAM_SIZE"))
        ThrowAsmError(state, Syntax_Error);
    Expect(state, ')', Miss_SEnd);
    return state.chip.ramSize;
}

uint32_t FileSize(AsmState& state)
{
    Expect(state, '(', Miss_SStart);
    if (!ReadWord(state, kWordFileName))
        ThrowAsmError(state, Syntax_Error);
    // Names are taken against the folder of the source that names them.
    const std::filesystem::path source(std::string(state.sourceFiles.Path(state.currentPosition.file)));
    const std::filesystem::path path = platform::ResolveUserPath(state.syntax.scanner.word, source.parent_path());
    const std::optional<uint64_t> bytes = platform::RegularFileSize(path);
    if (!bytes)
        RaiseAsmError(state, File_Null);
    const auto size = static_cast<uint32_t>(*bytes);
    Expect(state, ')', Miss_SEnd);
    return size;
}

// Centres the sine on 127 and cuts the fraction: 30 degrees comes to just under 191, the constant
// for pi being a little small, and gives 190. At 270 the sum is -1, which must become 0 before the
// unsigned cast.
uint32_t SinFF(uint32_t degrees)
{
    const double s = std::sin(static_cast<double>(degrees) * 3.1415926535 * 0.005555555555555556) * 128 + 127;
    return s < 0 ? 0 : static_cast<uint32_t>(s);
}

uint32_t Defined(AsmState& state)
{
    Expect(state, '(', Miss_SStart, true);
    NextToken(state); // an undefined name is not entered
    const AsmToken& token = state.token;
    if (token.IsEndOfLine() && (token.value == 10 || token.value == kEndOfInput))
        RaiseAsmError(state, Miss_SEnd);
    // A token other than an unknown name counts as defined, so the number 12 gives 1.
    const uint32_t defined = token.tokenClass == kTokenUnresolved || token.tokenClass == kKindUndefined ? 0 : 1;
    Expect(state, ')', Miss_SEnd, true);
    return defined;
}

} // namespace

uint32_t CallExpressionFunction(AsmState& state, uint32_t function)
{
    switch (function) {
    case kFunctionSys: return SysValue(state);
    case kFunctionFileSize: return FileSize(state);
    case kFunctionSinFF: return SinFF(ArgumentValue(state));
    case kFunctionSetGlobalInt: {
        const uint32_t value = ArgumentValue(state);
        // Read after the argument, so a nested call has already stored: starting from 0,
        // @SET_GLOBAL_INT(@SET_GLOBAL_INT(5)) returns 5 and leaves 0.
        const uint32_t before = state.syntax.eval.globalInt;
        state.syntax.eval.globalInt = value;
        return before;
    }
    case kFunctionDefined: return Defined(state);
    default:
        ThrowAsmError(state, Cmd_X_here);
        return 0;
    }
}

} // namespace assembler
