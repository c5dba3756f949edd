// The character readers the macro layer shares: names, bracketed texts and
// the end of a statement.
#include "macro_layer_state.h"

namespace assembler {

namespace {

uint32_t ClassAt(const AsmState& state, int c) { return ClassOf(state.syntax.scanner.charClass, c); }

bool IsLeadByte(const AsmState& state, int c)
{
    return c >= 0x80 && c <= 0xFF && state.syntax.scanner.leadBytes.test(static_cast<size_t>(c));
}

} // namespace

// Moves over blanks only and returns the first character that is none. That character stays
// current, so a caller can test the result and then read on from it.
int SkipBlankChars(AsmState& state)
{
    int c = CurrentChar(state);
    while (IsBlankChar(c))
        c = NextChar(state);
    return c;
}

// Wider than ContinuesMacroName: '#', '$', '.' and '`' may open a name but not go on with it, so
// "$a" is one name while "a$b" ends at the '$'.
bool StartsMacroName(const AsmState& state, int c)
{
    if (c == kEndOfInputChar)
        return false;
    return (ClassAt(state, c) & kCharWord) || c == '#' || c == '$' || c == '.' || c == '`' || IsLeadByte(state, c);
}

bool ContinuesMacroName(const AsmState& state, int c)
{
    return c != kEndOfInputChar && ((ClassAt(state, c) & kCharWord) || IsLeadByte(state, c));
}

// Returns an empty string, with nothing consumed, when the current character cannot start a name.
std::string ReadMacroName(AsmState& state)
{
    std::string name;
    int c = CurrentChar(state);
    if (!StartsMacroName(state, c))
        return name;
    do {
        // A double-byte character stays whole.
        const bool lead = IsLeadByte(state, c);
        name += static_cast<char>(c);
        c = NextChar(state);
        if (lead && !EndsLine(c)) {
            name += static_cast<char>(c);
            c = NextChar(state);
        }
    } while (ContinuesMacroName(state, c));
    return name;
}

void FinishAtLineEnd(AsmState& state)
{
    const int c = CurrentChar(state);
    // The end of input is left as the current character; only a line end is stepped over.
    state.token.SetEndOfLine(c == kEndOfInputChar ? kEndOfInputChar : kEndOfLineChar);
    if (c == kEndOfLineChar)
        NextChar(state);
}

void RequireLineEnd(AsmState& state, int errorIndex, void (*report)(AsmState&, int))
{
    int c = SkipBlankChars(state);
    bool clean = EndsLine(c) || c == ';';
    if (c == '/')
        clean = NextChar(state) == '/';
    if (!clean)
        report(state, errorIndex);
    // Past a comment, or past the refused text when the report goes on.
    for (c = CurrentChar(state); !EndsLine(c);)
        c = NextChar(state);
    FinishAtLineEnd(state);
}

// Expects the opening '<' as the current character. Inner brackets stay in the text and '!' is
// dropped in favour of the character after it, so "<a<b>!>>" gives "a<b>>". If `report` returns,
// the caller gets the text read so far, with the line end still unread.
std::string ReadBracketText(AsmState& state, int errorIndex, void (*report)(AsmState&, int))
{
    std::string text;
    int depth = 1;
    for (int c = NextChar(state);; c = NextChar(state)) {
        if (EndsLine(c)) {
            report(state, errorIndex);
            return text;
        }
        if (c == '!') {
            c = NextChar(state);
            if (EndsLine(c)) {
                report(state, errorIndex);
                return text;
            }
        } else if (c == '<') {
            ++depth;
        } else if (c == '>' && --depth == 0) {
            NextChar(state);
            return text;
        }
        text += static_cast<char>(c);
    }
}


} // namespace assembler
