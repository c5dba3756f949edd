// MACRO and EXPAND: the parameter list, the body with its parameter
// references, and the stored definitions; PURGE.
#include "macro_operations.h"

#include "assembler/diagnostics.h"
#include "assembler/symbol_definitions.h"
#include "assembler/symbol_lookup.h"
#include "platform/no_case.h"

#include <cctype>

namespace assembler {

namespace {

// Turns the text of a macro definition into a stored MacroDefinition. DefineMacro has
// ParseMacroParams read the header line, then CollectMacroBody copy the lines up to the matching
// ENDM with parameter names replaced by numbered references. The result goes to the end of the
// layer's definitions and the symbol's value records its place, which DefinitionOf turns back into
// a pointer. Purging only detaches the symbol from its definition.
constexpr size_t kMaxParameters = 255;    // the count is a byte
constexpr size_t kMaxBodyBytes = 0x10000; // the body area

bool IsMacroSpecialAfterBang(int c)
{
    switch (c) {
    case '!': case '\\': case '&': case '"': case '\'': case ';': case ',': case '/': case '<': case '>':
        return true;
    default:
        return false;
    }
}

// A default: a bracketed text, or a word of name characters and quotes.
std::string ReadDefaultText(AsmState& state)
{
    int c = SkipBlankChars(state);
    if (c == '<')
        return ReadBracketText(state, Macro_Error, StopBuildWith);
    // Nothing after ":=" gives an empty default, which is accepted.
    std::string text;
    while (!EndsLine(c) && !IsBlankChar(c) && c != ',' && c != ';' && c != '<' && c != '>') {
        if (!StartsMacroName(state, c) && c != '"' && c != '\'')
            StopBuildWith(state, Macro_Error);
        text += static_cast<char>(c);
        c = NextChar(state);
    }
    return text;
}

std::string ReadLetters(AsmState& state)
{
    std::string word;
    for (int c = CurrentChar(state); std::isalpha(c); c = NextChar(state))
        word += static_cast<char>(c);
    return word;
}

// Numbers start at 1 because 0 means "no parameter" here, and because a 0 behind the zero byte in
// a body would read as the end mark. If two parameters share a name, the first one wins.
int ParameterNumber(const std::vector<MacroParameter>& params, std::string_view name)
{
    for (size_t i = 0; i < params.size(); ++i)
        if (platform::EqualsNoCase(params[i].name, name))
            return static_cast<int>(i) + 1;
    return 0;
}

// Keeps the body within its area.
void Append(AsmState& state, std::string& body, std::string_view text)
{
    // Tested before the text is added, so a body of exactly 65536 bytes still fits. The two
    // closing zero bytes are added without this test.
    if (body.size() + text.size() > kMaxBodyBytes)
        StopBuildWith(state, Buffer_Over);
    body += text;
}

void CopyToLineEnd(AsmState& state, std::string& body)
{
    // Stops in front of the line end, which CollectMacroBody must see itself to reset its state
    // for the next line.
    for (int c = CurrentChar(state); !EndsLine(c); c = NextChar(state))
        Append(state, body, std::string(1, static_cast<char>(c)));
}

void CopyBlockComment(AsmState& state, std::string& body)
{
    Append(state, body, "/*");
    int previous = 0;
    for (int c = NextChar(state);; c = NextChar(state)) {
        if (c == kEndOfInputChar)
            StopBuildWith(state, Macro_Error);
        Append(state, body, std::string(1, static_cast<char>(c)));
        if (previous == '*' && c == '/') {
            NextChar(state);
            return;
        }
        previous = c;
    }
}

// Drops the blanks that stood before ENDM on its line.
void TrimLineBlanks(std::string& body)
{
    while (!body.empty() && IsBlankChar(static_cast<unsigned char>(body.back())))
        body.pop_back();
}

} // namespace

// These wrappers give the error calls the signature that RequireLineEnd and ReadBracketText expect
// for their report argument. Callers rely on StopBuildWith and EndStatementWith not returning:
// LocalDirective, for one, uses its frame pointer right after the null check.
void StopBuildWith(AsmState& state, int index) { RaiseAsmError(state, index); }
void EndStatementWith(AsmState& state, int index) { ThrowAsmError(state, index); }
void ReportOnly(AsmState& state, int index) { ReportError(state, index); }

// Reads the rest of the header line. "a, b:=5, c:VARARG" gives a plain parameter, one with the
// default text "5", and one that takes all remaining arguments. An empty list is valid.
std::vector<MacroParameter> ParseMacroParams(AsmState& state)
{
    std::vector<MacroParameter> params;
    int c = SkipBlankChars(state);
    while (!EndsLine(c) && c != ';') {
        // The count is tested before the name is read: 255 parameters pass and a 256th stops the
        // build.
        if (params.size() == kMaxParameters || !StartsMacroName(state, c))
            StopBuildWith(state, Macro_Error);
        MacroParameter param;
        param.name = ReadMacroName(state);
        c = SkipBlankChars(state);
        if (c == ':') {
            c = NextChar(state);
            if (c == '=') {
                NextChar(state);
                param.kind = kParamDefault;
                param.defaultText = ReadDefaultText(state);
            } else {
                // Blanks may stand between ':' and REQ or VARARG, but the '=' of ":=" must follow
                // the colon directly.
                SkipBlankChars(state);
                const std::string word = ReadLetters(state);
                if (platform::EqualsNoCase(word, "REQ"))
                    param.kind = kParamRequired;
                else if (platform::EqualsNoCase(word, "VARARG"))
                    param.kind = kParamVararg;
                else
                    StopBuildWith(state, Macro_Error);
            }
            c = SkipBlankChars(state);
        }
        params.push_back(std::move(param));
        // Without a comma the list is over, so in "a b" the second name is left for RequireLineEnd
        // to reject.
        if (c != ',')
            break;
        if (params.back().kind == kParamVararg)
            StopBuildWith(state, Macro_Error); // VARARG ends the list
        NextChar(state);
        c = SkipBlankChars(state);
        // A comma must be followed by another name; a list ending in "a," is an error.
        if (!StartsMacroName(state, c))
            StopBuildWith(state, Macro_Error);
    }
    RequireLineEnd(state, Macro_Error, StopBuildWith);
    return params;
}

// Copies the source character by character until the ENDM that belongs to this definition. With
// the parameter x, the line "ld x" is stored as "ld " followed by the bytes 0 1. Reaching the end
// of the input first stops the build.
std::string CollectMacroBody(AsmState& state, const std::vector<MacroParameter>& params)
{
    std::string body;
    int depth = 0;
    // Counts the names met on the current line, since block keywords count only as its first or
    // second word.
    int wordsOnLine = 0;
    char quote = 0;
    bool afterAmpersand = false;
    // Set while the previous item was a name. A '.' can begin a name but not continue one, so
    // "a.b" is read in two pieces; this flag makes them count as one word.
    bool afterName = false;
    for (int c = CurrentChar(state);;) {
        if (c == kEndOfInputChar)
            StopBuildWith(state, Macro_Error);
        if (c == kEndOfLineChar) {
            Append(state, body, "\n");
            wordsOnLine = 0;
            // An unclosed quote ends with its line, so a lone apostrophe cannot hide the ENDM
            // further down.
            quote = 0;
            afterAmpersand = afterName = false;
            c = NextChar(state);
            continue;
        }
        // '!' is dropped. A special character behind it is copied without its usual effect, so
        // "!;" stores ';' and starts no comment. Before other characters only the '!' disappears,
        // and the next one is handled normally.
        if (c == '!') {
            c = NextChar(state);
            if (IsMacroSpecialAfterBang(c)) {
                Append(state, body, std::string(1, static_cast<char>(c)));
                c = NextChar(state);
            }
            afterName = false;
            continue;
        }
        // Comments are copied unchanged, so a parameter name or an ENDM inside one has no effect.
        // Within quotes ';' and '/' are ordinary characters.
        if (!quote && (c == ';' || c == '/')) {
            if (c == ';') {
                CopyToLineEnd(state, body);
                c = CurrentChar(state);
                continue;
            }
            c = NextChar(state);
            if (c == '/') {
                Append(state, body, "/");
                CopyToLineEnd(state, body);
            } else if (c == '*') {
                CopyBlockComment(state, body);
            } else {
                Append(state, body, "/");
            }
            c = CurrentChar(state);
            afterName = false;
            continue;
        }
        if (c == '"' || c == '\'') {
            // Only the character that opened the quote closes it; an apostrophe inside double
            // quotes is plain text.
            quote = quote == 0 ? static_cast<char>(c) : (quote == c ? 0 : quote);
            Append(state, body, std::string(1, static_cast<char>(c)));
            c = NextChar(state);
            afterName = false;
            continue;
        }
        // '&' in front of a name marks a join and is dropped; in front of anything else it is kept
        // as text.
        if (c == '&') {
            c = NextChar(state);
            if (StartsMacroName(state, c)) {
                afterAmpersand = true; // joins: the '&' itself is not kept
            } else {
                Append(state, body, "&");
                afterName = false;
            }
            continue;
        }
        // Inside quotes a name is recognized only behind '&'. With the parameter x, "x &x" in
        // quotes keeps the first x as a letter and replaces the second.
        if (StartsMacroName(state, c) && (!quote || afterAmpersand)) {
            const bool joined = afterAmpersand || afterName;
            afterAmpersand = false;
            const std::string name = ReadMacroName(state);
            c = CurrentChar(state);
            // A joined piece gets position -1, so it can be neither a block keyword nor an ENDM.
            const int position = joined ? -1 : wordsOnLine++;
            if (position == 0 && platform::EqualsNoCase(name, "ENDM")) {
                if (depth == 0) {
                    TrimLineBlanks(body);
                    // The blanks before ENDM are replaced by exactly one, and the 0 0 end mark
                    // follows once the rest of the ENDM line has been checked.
                    Append(state, body, " ");
                    RequireLineEnd(state, Macro_Error, StopBuildWith);
                    body += std::string(2, '\0');
                    return body;
                }
                --depth;
            } else if ((position == 0 && (platform::EqualsNoCase(name, "REPEAT") || platform::EqualsNoCase(name, "FOR")
                                          || platform::EqualsNoCase(name, "FORC")))
                       || (position == 1 && (platform::EqualsNoCase(name, "MACRO") || platform::EqualsNoCase(name, "EXPAND")))) {
                // Blocks and macro definitions inside the body have their own ENDM. Counting them
                // keeps the inner ENDM in the body as text, to be handled when the body is
                // expanded.
                ++depth;
            } else if (const int number = ParameterNumber(params, name)) {
                Append(state, body, std::string{'\0', static_cast<char>(number)});
                // A '&' right behind a parameter only separates it from what follows: "x&1" stores
                // the reference and then "1".
                if (c == '&')
                    c = NextChar(state);
                afterName = false;
                continue;
            }
            Append(state, body, name);
            afterName = true;
            continue;
        }
        Append(state, body, std::string(1, static_cast<char>(c)));
        c = NextChar(state);
        afterName = false;
    }
}

// Bit 0 of flags marks the EXPAND form. Bit 1 marks the replacement of an existing macro, as
// ExpandMacro requests. Without bit 1 the symbol must be purged, or undefined with no references
// yet.
void DefineMacro(AsmState& state, SymbolRecord& symbol, unsigned flags)
{
    const bool redefinition = (flags & 2) != 0;
    if (!redefinition && !(symbol.kind == kKindInvisible || (symbol.IsUndefined() && ReferencesOf(symbol) == 0)))
        StopBuildWith(state, MacroName_Error);
    auto definition = std::make_unique<MacroDefinition>();
    const uint32_t definitionLine = state.currentPosition.line;
    const uint16_t file = state.currentPosition.file;
    const bool numbered = state.input.line.ownNumbering;
    state.syntax.scanner.lineMode = 0;
    definition->params = ParseMacroParams(state);
    definition->body = CollectMacroBody(state, definition->params);
    definition->keepsLineNumbers = (flags & 1) != 0 && numbered;
    definition->bodyStart = FrameNumbering{definitionLine + 1, file};

    MacroLayerState& layer = Layer(state);
    layer.definitions.push_back(std::move(definition));
    // The size after the push is the index plus 1, so the first definition gets 1 and 0 stays free
    // for "no definition".
    symbol.value = static_cast<uint32_t>(layer.definitions.size());
    symbol.kind = layer.definitions.back()->keepsLineNumbers ? kKindMacroFunction : kKindMacro;
    StoreDefinitionPosition(state, symbol);
}

void DefineMacroStatement(AsmState& state, SymbolRecord& symbol, bool expandForm)
{
    DefineMacro(state, symbol, expandForm ? 1 : 0);
}

void MacroDirective(AsmState& state, SymbolRecord* label)
{
    if (!label)
        StopBuildWith(state, MacroName_Error);
    DefineMacro(state, *label, 0);
}

void ExpandDirective(AsmState& state, SymbolRecord* label)
{
    if (!label)
        StopBuildWith(state, MacroName_Error);
    DefineMacro(state, *label, 1);
}

void PurgeDirective(AsmState& state, SymbolRecord*)
{
    SkipBlankChars(state);
    const std::string name = ReadMacroName(state);
    if (name.empty())
        StopBuildWith(state, MacroName_Error);
    SymbolRecord* symbol = LookupSymbol(state, name);
    // The definition itself stays until the next assembly: a running
    // expansion may still be reading its body.
    if (symbol && (symbol->kind == kKindMacro || symbol->kind == kKindMacroFunction)) {
        // This kind lets DefineMacro accept the name again, and the value 0 makes DefinitionOf
        // return null. Purging a name that is not a macro changes nothing and reports nothing.
        symbol->kind = kKindInvisible;
        symbol->value = 0;
    }
    RequireLineEnd(state, Detrop_Char, EndStatementWith);
}

MacroDefinition* DefinitionOf(AsmState& state, const SymbolRecord& macro)
{
    MacroLayerState& layer = Layer(state);
    if (macro.value == 0 || macro.value > layer.definitions.size())
        return nullptr;
    return layer.definitions[macro.value - 1].get();
}

} // namespace assembler
