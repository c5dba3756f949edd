// Helpers shared by the scanner's readers (not part of the public API).
#pragma once

#include "assembler/asm_state.h"
#include "assembler/char_classes.h"
#include "assembler/input_frame.h"
#include "assembler/symbol_record.h"

#include <optional>
#include <string>
#include <string_view>

namespace assembler::scan {

inline int Current(const AsmState& state) { return state.input.currentChar; }
inline int Advance(AsmState& state) { return ReadChar(state); }
inline uint32_t Class(const AsmState& state, int c) { return ClassOf(state.syntax.scanner.charClass, c); }
inline bool IsBlank(int c) { return c == ' ' || c == '\t' || c == '\r'; }

// Moves past the current character and those after it while `keep` holds
// for them, appending each to `word` when one is given; the first that
// fails is left current, as one Advance at a time would leave it. A run
// inside the line window is taken in one go.
template <typename Keep>
int AdvanceWhile(AsmState& state, Keep keep, std::string* word = nullptr)
{
    InputState& in = state.input;
    int c = in.currentChar;
    while (keep(c)) {
        const char* run = in.lineAt;
        while (run != in.lineEnd && keep(static_cast<unsigned char>(*run)))
            ++run;
        if (word) {
            *word += static_cast<char>(c);
            if (run != in.lineAt)
                word->append(in.lineAt, static_cast<size_t>(run - in.lineAt));
        }
        in.line.column += static_cast<int>(run - in.lineAt);
        in.lineAt = run;
        c = ReadChar(state);
    }
    return c;
}

inline void SetPunctuation(AsmState& state, int c)
{
    state.token = AsmToken{};
    state.token.tokenClass = kTokenEndOfLine;
    state.token.value = static_cast<uint32_t>(c);
}

// The token before this one ended a line or the input (or nothing was read yet).
inline bool AtStatementStart(const AsmToken& token)
{
    return token.tokenClass == kTokenNone
           || (token.tokenClass == kTokenEndOfLine && (token.value == 10 || token.value == kEndOfInput));
}

// How the scanner treats a record found under a name.
enum class Visibility {
    Skip,
    SkipRemember, // skipped; a new name goes behind it (global scope only)
    Plain,        // accepted, no reference rules
    NoValue,      // accepted, rule 9 b
    Valued,       // accepted, rule 9 c
    TextMacro,    // its text replaces the name (not at a statement start)
};
Visibility VisibilityOf(const AsmState& state, const SymbolRecord& record, bool statementStart);

// The text a text macro (22) or text function (23) stands for; it lives in
// the pool (or with the macro layer) while its input frame reads it.
std::string_view TextOfTextMacro(AsmState& state, SymbolRecord& record);

// Blanks, "//" and block comments; a "//" comment ends at its line end,
// which stays current. Answers true when a lone '/' was consumed.
bool SkipBlanksAndComments(AsmState& state);

// The value of a number text, or none when the text is a name.
std::optional<uint32_t> NumberTextValue(AsmState& state, std::string_view text);

// `$` and a letter behind a name with a final value.
void ApplyByteSelectSuffix(AsmState& state);

} // namespace assembler::scan
