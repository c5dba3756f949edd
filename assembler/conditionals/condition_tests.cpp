// The tests of IF, ELSEIF and .ERR and their kin.
#include "../macros/macro_operations.h"

#include "assembler/const_evaluator.h"
#include "assembler/diagnostics.h"
#include "assembler/keyword_record.h"
#include "assembler/symbol_lookup.h"
#include "platform/no_case.h"

namespace assembler {

namespace {

// A text that names a text macro stands for the macro's text.
std::string ResolvedText(AsmState& state, std::string text)
{
    // Looked up once: if the macro's text names another macro, that one is not followed. A macro
    // whose value is 0 has no text to give, and the name stands for itself.
    const SymbolRecord* record = LookupSymbol(state, text);
    if (record && record->kind == kKindTextMacro && record->value)
        return reinterpret_cast<const char*>(state.syntax.symbols.PoolAt(record->value));
    return text;
}

bool ExpressionTest(AsmState& state)
{
    // The evaluator stops at the first token it cannot use: IF 1 2 yields 1 and leaves the 2,
    // which the next check rejects.
    const uint32_t value = EvalExpression(state).value;
    if (!state.token.IsEndOfLine())
        StopBuildWith(state, Detrop_Char);
    return value != 0;
}

// A malformed text counts as not blank; the line's rest is passed over.
bool BlankTest(AsmState& state)
{
    bool wellFormed = SkipBlankChars(state) == '<';
    std::string text;
    // Inner brackets belong to the text: <a<b>c> takes the depth through 1, 2, 1, 0 and collects
    // a<b>c. Only the bracket that brings the depth to 0 is left out.
    if (wellFormed) {
        int depth = 1;
        for (int c = NextChar(state);; c = NextChar(state)) {
            if (EndsLine(c)) {
                wellFormed = false;
                break;
            }
            if (c == '<')
                ++depth;
            if (c == '>' && --depth == 0) {
                // Steps past the closing bracket, so that the line end check looks at what follows
                // it.
                NextChar(state);
                break;
            }
            text += static_cast<char>(c);
        }
    }
    if (!wellFormed) {
        ReportError(state, Condiction_Error);
        SkipSkippedLine(state);
        return false;
    }
    RequireLineEnd(state, Detrop_Char, ReportOnly);
    text = ResolvedText(state, text);
    // An empty text counts as blank as well, and so does a text macro that holds only spaces and
    // tabs.
    return text.find_first_not_of(" \t") == std::string::npos;
}

// Keywords count as defined, so .ERRDEF .ERR reports. A missing name answers false without an
// error of its own.
bool DefinedTest(AsmState& state)
{
    SkipBlankChars(state);
    const std::string name = ReadMacroName(state);
    RequireLineEnd(state, Detrop_Char, ReportOnly);
    if (name.empty())
        return false;
    if (FindKeyword(state, name))
        return true;
    const SymbolRecord* record = LookupSymbol(state, name);
    // A record alone proves nothing, since it can exist while its symbol is still undefined.
    return record && !record->IsUndefined() && record->kind != kKindInvisible;
}

std::string IdentityText(AsmState& state)
{
    if (SkipBlankChars(state) != '<')
        StopBuildWith(state, Condiction_Error);
    return ResolvedText(state, ReadBracketText(state, Condiction_Error, StopBuildWith));
}

// Reads the first text, the comma and the second text in that order from the input. SkipBlankChars
// leaves the comma in place, so NextChar has to step over it.
bool IdentityTest(AsmState& state, bool ignoreCase)
{
    const std::string first = IdentityText(state);
    if (SkipBlankChars(state) != ',')
        StopBuildWith(state, Condiction_Error);
    NextChar(state);
    const std::string second = IdentityText(state);
    RequireLineEnd(state, Detrop_Char, StopBuildWith);
    return ignoreCase ? platform::EqualsNoCase(first, second) : first == second;
}

} // namespace

// Reads the operands from the input as it goes, so call it once per directive, with the input
// right behind the directive's name.
bool EvaluateCondition(AsmState& state, ConditionTest test)
{
    switch (test) {
    case ConditionTest::Always: RequireLineEnd(state, Detrop_Char, EndStatementWith); return true;
    case ConditionTest::Expression: return ExpressionTest(state);
    case ConditionTest::Blank: return BlankTest(state);
    case ConditionTest::Defined: return DefinedTest(state);
    case ConditionTest::Identical: return IdentityTest(state, false);
    case ConditionTest::IdenticalNoCase: return IdentityTest(state, true);
    }
    return false;
}

// One test serves a pair of directives: .ERRNZ 1 reports on true and .ERRE 0 on false, both from
// the Expression test. The operands are read either way, so a malformed one brings its own error.
void ForcedError(AsmState& state, ConditionTest test, bool reportWhen, int errorIndex)
{
    if (EvaluateCondition(state, test) == reportWhen)
        ReportError(state, errorIndex);
}

} // namespace assembler
