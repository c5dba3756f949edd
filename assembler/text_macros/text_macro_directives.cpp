// Text macros: TEXTEQU, CATSTR, SUBSTR, SIZESTR and INSTR, and a text
// macro at the head of a statement.
#include "../macros/macro_operations.h"
#include "value_format.h"

#include "assembler/const_evaluator.h"
#include "assembler/diagnostics.h"
#include "assembler/macro_layer.h"
#include "assembler/symbol_definitions.h"
#include "assembler/symbol_lookup.h"
#include "assembler/token_scanner.h"
#include "platform/no_case.h"

#include <cstring>

namespace assembler {

namespace {

// The view points into the symbol pool and ends at the first zero byte. Offset 0 means that no
// text is stored, so such a record reads as empty, as does a symbol of another kind.
std::string_view TextOf(AsmState& state, const SymbolRecord& record)
{
    if (record.kind != kKindTextMacro || record.value == 0)
        return {};
    return reinterpret_cast<const char*>(state.syntax.symbols.PoolAt(record.value));
}

const SymbolRecord* TextMacroNamed(AsmState& state, std::string_view name)
{
    const SymbolRecord* record = LookupSymbol(state, name);
    return record && record->kind == kKindTextMacro ? record : nullptr;
}

// The operand of the text directives.
std::string ReadTextOperand(AsmState& state)
{
    const int c = SkipBlankChars(state);
    if (c == '<') {
        std::string text = ReadBracketText(state, TextEqu_Error, EndStatementWith);
        // Brackets holding exactly a text macro's name give that macro's text, so <Y> and Y mean
        // the same. This goes one level deep: the text found is not looked up again.
        if (const SymbolRecord* macro = TextMacroNamed(state, text))
            return std::string(TextOf(state, *macro));
        return text;
    }
    if (c == '%') {
        // %<26> takes one token in the default form and gives "0x1A". Blanks may stand before the
        // '>', but a second token ends the statement with an error.
        if (NextChar(state) == '<') {
            NextChar(state);
            std::string text = ReadFormattedToken(state, ValueFormat{}, TextEqu_Error);
            if (SkipBlankChars(state) != '>')
                EndStatementWith(state, TextEqu_Error);
            NextChar(state);
            return text;
        }
        // Without the angle bracket a format may come first and the value is an expression in
        // parentheses: %2x:(20+6) is 26 in lower-case hex, "1a".
        const ValueFormat format = ReadValueFormat(state, TextEqu_Error);
        return FormatValue(format, EvalValueInParens(state));
    }
    const std::string name = ReadMacroName(state);
    const SymbolRecord* macro = name.empty() ? nullptr : TextMacroNamed(state, name);
    // A bare name must already be a text macro, because its text is copied now and not when the
    // new macro is used.
    if (!macro)
        EndStatementWith(state, Need_TextStr);
    return std::string(TextOf(state, *macro));
}

// An optional ',' between two operands read by characters.
void SkipOptionalComma(AsmState& state)
{
    if (SkipBlankChars(state) == ',')
        NextChar(state);
}

// Turns the optional label into a reference. The directives call it first, so a line without a
// name ends before its operands are read.
SymbolRecord& Label(AsmState& state, SymbolRecord* label)
{
    if (!label)
        EndStatementWith(state, Syntax_Error);
    return *label;
}

// After an expression: an optional ',' before a further operand.
bool AnotherOperandFollows(AsmState& state)
{
    if (state.token.IsEndOfLine())
        return false;
    // The evaluator has already read the token behind the expression. Anything but a comma belongs
    // to the next operand and is put back for the next EvalExpression.
    if (!IsPunctuation(state.token, ','))
        PushBackToken(state);
    return true;
}

// For use after an expression, where the token that must be the line's end has already been read.
void RequireTokenLineEnd(AsmState& state)
{
    if (!state.token.IsEndOfLine())
        EndStatementWith(state, Detrop_Char);
}

} // namespace

// Stores a text under a symbol, for a new name or over an earlier text macro. The symbol is
// changed last, so a refused definition leaves the old text in force.
void DefineTextMacro(AsmState& state, SymbolRecord& symbol, std::string_view text)
{
    if (symbol.IsUndefined() && ReferencesOf(symbol) != 0)
        ReportSymbolError(state, TextEqu_BeUsed, symbol.Name(), symbol.definition);
    // A name that is already a label or constant can't turn into a text macro; only another text
    // may be replaced.
    if (!symbol.IsUndefined() && symbol.kind != kKindTextMacro)
        EndStatementWith(state, TextEqu_Assign);
    // A macro whose text is its own name would put itself in its place without end. Names ignore
    // case, so T defined as <t> is refused too.
    if (platform::EqualsNoCase(text, symbol.Name()))
        EndStatementWith(state, TextEqu_Repeat);
    // The old text stays in the pool until the next assembly: a text frame
    // may still be reading it.
    const uint32_t offset = state.syntax.symbols.AllocateDown(text.size() + 1);
    // Offset 0 is the allocator's sign of failure, which is why TextOf can take a value of 0 for
    // "no text".
    if (!offset)
        StopBuildWith(state, Macro_New_Error);
    char* copy = reinterpret_cast<char*>(state.syntax.symbols.PoolAt(offset));
    std::memcpy(copy, text.data(), text.size());
    // The view passed in need not end in a zero byte, yet readers of the pool find the end by it;
    // the extra byte was allocated for this.
    copy[text.size()] = '\0';
    symbol.kind = kKindTextMacro;
    symbol.value = offset;
    StoreDefinitionPosition(state, symbol);
}

// Positions count from 1, so callers subtract 1 for an offset. The value is unsigned, which leaves
// 0 as the one bad start: it is reported and reading goes on as if it were 1, so the subtraction
// can't wrap.
uint32_t ReadStartPosition(AsmState& state)
{
    const uint32_t start = EvalExpression(state).value;
    if (start >= 1)
        return start;
    ReportError(state, Instr_Format);
    return 1;
}

void TextequDirective(AsmState& state, SymbolRecord* label)
{
    SymbolRecord& symbol = Label(state, label);
    const std::string text = ReadTextOperand(state);
    // The line's end is checked before the definition, so a line with stray characters behind its
    // operand defines nothing.
    RequireLineEnd(state, Detrop_Char, EndStatementWith);
    DefineTextMacro(state, symbol, text);
}

void CatstrDirective(AsmState& state, SymbolRecord* label)
{
    SymbolRecord& symbol = Label(state, label);
    std::string text = ReadTextOperand(state);
    SkipOptionalComma(state);
    // Both operands are copied out before the symbol changes, so a macro may be extended from its
    // own old text, as in T CATSTR T, <x>.
    text += ReadTextOperand(state);
    RequireLineEnd(state, Detrop_Char, EndStatementWith);
    DefineTextMacro(state, symbol, text);
}

void SubstrDirective(AsmState& state, SymbolRecord* label)
{
    SymbolRecord& symbol = Label(state, label);
    const std::string text = ReadTextOperand(state);
    SkipOptionalComma(state);
    // A start past the end is moved to the end, since substr throws beyond it: for <abc> and 9,
    // offset 8 becomes 3 and the result is empty.
    const size_t start = std::min<size_t>(ReadStartPosition(state) - 1, text.size());
    // Without a length the rest of the text is taken. A length that reaches past the end is cut
    // there by substr, so neither needs a check.
    size_t length = std::string::npos;
    if (AnotherOperandFollows(state)) {
        length = EvalExpression(state).value;
        RequireTokenLineEnd(state);
    }
    DefineTextMacro(state, symbol, text.substr(start, length));
}

void SizestrDirective(AsmState& state, SymbolRecord* label)
{
    SymbolRecord& symbol = Label(state, label);
    const std::string text = ReadTextOperand(state);
    RequireLineEnd(state, Detrop_Char, EndStatementWith);
    // The result is a numeric constant and not a text. It counts the characters left after the
    // bracket reader has resolved its escapes, so <a!>b> gives 3.
    DefineConstant(state, symbol, static_cast<uint32_t>(text.size()));
}

void InstrDirective(AsmState& state, SymbolRecord* label)
{
    SymbolRecord& symbol = Label(state, label);
    const size_t start = ReadStartPosition(state) - 1;
    // This comma is required, unlike the one between the two texts. The evaluator has read it as a
    // token, so the character reader goes on right behind it.
    if (!IsPunctuation(state.token, ','))
        EndStatementWith(state, Miss_Dot);
    const std::string text = ReadTextOperand(state);
    SkipOptionalComma(state);
    const std::string wanted = ReadTextOperand(state);
    RequireLineEnd(state, Detrop_Char, EndStatementWith);
    // From position 4 in <abcabc>, the search for <c> starts at offset 3 and finds offset 5, which
    // is stored as 6. Offsets are stored plus one so that 0 can mean "not found". An empty wanted
    // text is found at the start position itself.
    const size_t found = start <= text.size() ? text.find(wanted, start) : std::string::npos;
    DefineConstant(state, symbol, found == std::string::npos ? 0 : static_cast<uint32_t>(found + 1));
}

// Finds the handler for a directive's name, without regard to case. When it returns false,
// `handler` is left as it was.
bool TextDirectiveHandler(std::string_view name, DirectiveHandler& handler)
{
    if (platform::EqualsNoCase(name, "TEXTEQU"))
        handler = TextequDirective;
    else if (platform::EqualsNoCase(name, "CATSTR"))
        handler = CatstrDirective;
    else if (platform::EqualsNoCase(name, "SUBSTR"))
        handler = SubstrDirective;
    else
        return false;
    return true;
}

void TextMacroStatement(AsmState& state)
{
    SymbolRecord* symbol = state.syntax.scanner.currentSymbol;
    if (!symbol || symbol->kind != kKindTextMacro)
        EndStatementWith(state, Syntax_Error);
    // "name TEXTEQU ..." redefines; otherwise the text stands in the name's
    // place and the statement is read again from it.
    SkipBlankChars(state);
    // The word behind the name decides between a redefinition and a use, so it has to be read
    // before the text can be put in place.
    const std::string word = ReadMacroName(state);
    const KeywordRecord* keyword = word.empty() ? nullptr : FindKeyword(state, word);
    if (keyword && keyword->kind == kKeywordAfterLabel && keyword->handler) {
        // The macro's own symbol goes in as the label, so the directive replaces this text instead
        // of expanding it.
        keyword->handler(state, symbol);
        return;
    }
    std::deque<std::string>& held = Layer(state).heldTexts;
    // The word already read is gone from the input and must follow the text: for "E V, 7" the held
    // text is "EMIT V", and ", 7" is still to come from the line. A deque doesn't move its
    // elements when it grows at the end, so references to earlier held texts stay valid.
    held.push_back(std::string(TextOf(state, *symbol)) + " " + word);
    PushTextFrame(state, 0, held.back());
    // Marks the statement as ended, so that the next token is read as at a statement start, now
    // from the pushed text.
    state.token.SetEndOfLine(kEndOfLineChar);
}

} // namespace assembler
