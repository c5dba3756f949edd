// Comments, blank skipping to expected characters, and escapes.
#include "assembler/token_scanner.h"

#include "scan_input.h"

#include "assembler/diagnostics.h"

#include <string>

namespace assembler {

using namespace scan;

// The line end itself stays current, so the caller decides whether it becomes a token, a blank or
// nothing.
void SkipToLineEnd(AsmState& state)
{
    for (int c = Current(state); c != kEndOfLineChar && c != kEndOfInputChar; c = Advance(state)) {}
}

void SkipBlockCommentBody(AsmState& state)
{
    int c = Current(state);
    for (;;) {
        if (c == kEndOfInputChar)
            return ThrowAsmError(state, Miss_MarkEnd);
        if (c == '*') {
            c = Advance(state);
            if (c == '/')
                return;
            continue; // "**/": this star may start the end
        }
        c = Advance(state);
    }
}

void SkipBlockComment(AsmState& state)
{
    SkipBlockCommentBody(state);
    if (Current(state) == '/')
        Advance(state);
}

// Answers true in line mode 2, where a line end is only a blank and no token is made. Otherwise it
// answers false and leaves a punctuation token: the line end if there was one, or -1 when the
// input ran out first.
bool SkipRestAndEndLine(AsmState& state)
{
    SkipToLineEnd(state);
    if (state.syntax.scanner.lineMode == 2) {
        if (Current(state) == kEndOfLineChar)
            Advance(state);
        return true;
    }
    const int c = Current(state);
    if (c == kEndOfLineChar)
        Advance(state);
    SetPunctuation(state, c == kEndOfLineChar ? kEndOfLineChar : -1);
    return false;
}

namespace scan {

bool SkipBlanksAndComments(AsmState& state)
{
    const auto blank = [&](int c) {
        return IsBlank(c) || (c == kEndOfLineChar && state.syntax.scanner.lineMode == 2);
    };
    for (int c = Current(state);; c = Current(state)) {
        if (blank(c)) {
            state.syntax.scanner.blankSeen = true;
            AdvanceWhile(state, blank);
            continue;
        }
        if (c != '/')
            return false;
        // The slash has to be consumed before the character behind it can be seen, and it is not
        // put back. That is why a lone '/' is told to the caller through the result.
        const int next = Advance(state);
        if (next == '/') {
            SkipToLineEnd(state);
        } else if (next == '*') {
            Advance(state);
            SkipBlockComment(state);
        } else {
            return true;
        }
    }
}

} // namespace scan

// Answers the 1-based place of the matching character in the set, 0 at a line end or the end of
// the input, and -1 for anything else. Only a match is consumed, so after -1 the unexpected
// character is still current, except for a lone '/' already taken with the blanks.
int SkipBlanksTo(AsmState& state, std::string_view set)
{
    if (SkipBlanksAndComments(state))
        return -1;
    const int c = Current(state);
    if (c == kEndOfLineChar || c == kEndOfInputChar)
        return 0;
    // The range test comes before the cast, so a value outside 1 to 255 cannot be narrowed into a
    // character that happens to be in the set.
    const size_t place = c > 0 && c < 0x100 ? set.find(static_cast<char>(c)) : std::string_view::npos;
    if (place == std::string_view::npos)
        return -1;
    Advance(state);
    return static_cast<int>(place) + 1;
}

bool ExpectChar(AsmState& state, char c) { return SkipBlanksTo(state, std::string_view(&c, 1)) == 1; }

int SkipStatementTo(AsmState& state, std::string_view set)
{
    // Counts open braces. Commas and line ends inside them do not end the search, and an unmatched
    // '}' never takes the count below zero.
    int nesting = 0;
    for (;;) {
        if (ReadWord(state, kWordPlain))
            continue;
        const AsmToken& token = state.token;
        const uint32_t c = token.value;
        if (c == kEndOfInput)
            return 0;
        if (c == kEndOfLineChar) {
            if (nesting == 0)
                return 0;
            continue;
        }
        if (c == '{') {
            ++nesting;
        } else if (c == '}' && nesting > 0) {
            --nesting;
        } else if (nesting == 0 && (c == ',' || c == '}')) {
            // A separator that is not in the set is passed over. With the set ",}" a comma answers
            // 1 and a closing brace 2.
            const size_t place = set.find(static_cast<char>(c));
            if (place != std::string_view::npos)
                return static_cast<int>(place) + 1;
        }
    }
}

// Starts on the character behind the backslash and steps past the whole escape. Note that n gives
// 13 and r gives 10.
int ReadEscape(AsmState& state)
{
    int c = Current(state);
    switch (c) {
    case '\\': Advance(state); return 92;
    case 't': Advance(state); return 9;
    case 'n': Advance(state); return 13;
    case 'r': Advance(state); return 10;
    default: break;
    }
    if (c >= '0' && c <= '7') {
        int value = 0;
        // Takes at most three octal digits: "101" gives 1*64 + 0*8 + 1 = 65. "400" gives 256,
        // which is reported and then cut to 0.
        for (int digits = 0; digits < 3 && c >= '0' && c <= '7'; ++digits, c = Advance(state))
            value = value * 8 + (c - '0');
        if (value > 255) {
            ReportAsmErrorF(state, kReportAsError | kReportSavePosition | kReportClearOk, Bad_EscChr, {value});
            value &= 0xFF;
        }
        return value;
    }
    ReportAsmErrorF(state, kReportAsError | kReportSavePosition | kReportClearOk, Bad_Escape,
                    {std::string(1, static_cast<char>(c))});
    Advance(state);
    return c;
}

} // namespace assembler
