// The text readers of other directives: quoted texts with escapes, message
// lines with '%' values, and skipping a line's rest past comments.
#include "../macros/macro_operations.h"
#include "value_format.h"

#include "assembler/diagnostics.h"
#include "assembler/macro_layer.h"

namespace assembler {

namespace {

constexpr size_t kMessageLineLimit = 0x10000; // the pool's text area

} // namespace

// Expects the current character to be the first one behind the opening delimiter, and leaves the
// one behind the closing delimiter current.
std::string ReadQuotedText(AsmState& state, int delimiter, int escape, int errorIndex)
{
    std::string text;
    int c = CurrentChar(state);
    for (;;) {
        // A bare line end inside the quotes stops the build; a text reaches the next line only
        // through an escape before the line end.
        if (EndsLine(c))
            StopBuildWith(state, errorIndex);
        if (c == delimiter) {
            NextChar(state);
            return text;
        }
        if (c != escape) {
            text += static_cast<char>(c);
            c = NextChar(state);
            continue;
        }
        c = NextChar(state);
        if (c == kEndOfInputChar)
            StopBuildWith(state, errorIndex);
        if (c == kEndOfLineChar) { // the text goes on on the next line
            c = NextChar(state);
            continue;
        }
        if (c >= '0' && c <= '9') {
            // Octal, '8' and '9' counting as their values.
            unsigned code = 0;
            // Takes the whole run of digits, with no limit of three: \101 is 1*64 + 0*8 + 1 = 65.
            // The cast then keeps the low byte.
            for (; c >= '0' && c <= '9'; c = NextChar(state))
                code = code * 8 + static_cast<unsigned>(c - '0');
            text += static_cast<char>(code);
            continue;
        }
        // An escaped character with no meaning of its own stands for itself, which is how the
        // delimiter and the escape character get into a text.
        text += static_cast<char>(c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c);
        c = NextChar(state);
    }
}

// Builds a message from the current character up to a ';' or the line's end, which stays current
// for the caller.
std::string ReadMessageLine(AsmState& state)
{
    std::string text;
    for (int c = CurrentChar(state); !EndsLine(c) && c != ';';) {
        if (text.size() >= kMessageLineLimit)
            StopBuildWith(state, Buffer_Over);
        if (c != '%') {
            text += static_cast<char>(c);
            c = NextChar(state);
            continue;
        }
        c = NextChar(state);
        if (c == '%') {
            text += '%';
            c = NextChar(state);
            continue;
        }
        text += ReadPercentValue(state, Tran_Param_Val);
        // ReadPercentValue has moved the input on by itself, so the character held here is out of
        // date.
        c = CurrentChar(state);
    }
    return text;
}

// Returns the number of line ends passed inside comments; the one it stops at is not counted. A
// negative `errorIndex` makes the end of input silent.
int SkipLineRest(AsmState& state, int errorIndex, bool commentsAllowed)
{
    int lines = 0;
    for (int c = CurrentChar(state);;) {
        if (c == kEndOfLineChar)
            return lines;
        if (c == kEndOfInputChar) {
            if (errorIndex >= 0)
                ReportError(state, errorIndex);
            return lines;
        }
        if (commentsAllowed && c == '/') {
            c = NextChar(state);
            // After a lone '/' the character behind it is already current and goes through the
            // tests again, as it may be the line's end or another '/'.
            if (c != '*')
                continue;
            int previous = 0;
            for (c = NextChar(state); c != kEndOfInputChar && !(previous == '*' && c == '/'); c = NextChar(state)) {
                if (c == kEndOfLineChar)
                    ++lines;
                previous = c;
            }
            // If the input ended inside the comment, the end mark is still in `c` and the outer
            // loop deals with it.
            if (c == '/')
                c = NextChar(state);
            continue;
        }
        c = NextChar(state);
    }
}

void SkipToLineEndChecked(AsmState& state)
{
    if (!EndsLine(CurrentChar(state)))
        SkipLineRest(state, -1, true);
    FinishAtLineEnd(state);
}

void SkipSkippedLine(AsmState& state)
{
    // Comments count in skipped lines too: one opened here takes the lines up to its end along
    // with it.
    SkipLineRest(state, -1, true);
    FinishAtLineEnd(state);
}

} // namespace assembler
