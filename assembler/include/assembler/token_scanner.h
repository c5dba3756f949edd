// The token scanner: turns the characters of the input frames into the
// current token (state.token) under the current field kind.
#pragma once

#include "assembler/char_classes.h"

#include <cstdint>
#include <string_view>

namespace assembler {

struct AsmState;

enum ScannedClass : uint8_t {
    kTokenNumber = 0,
    kTokenOperator = 1,
    kTokenPunctuation = 2, // value = the character; 10 the line end, 0xFFFFFFFF the input's end
    kTokenUnresolved = 40, // a name that is neither keyword, macro nor symbol
};

void ScanToken(AsmState& state);
void NextToken(AsmState& state);         // field kind 1, then scan
void NextTokenCreating(AsmState& state); // field kind 2, then scan
// The next scan delivers the current token again.
void PushBackToken(AsmState& state);

// Word reader modes.
enum WordMode : int {
    kWordLocalName = 4,
    kWordPlain = 9,
    kWordPublicName = 10,
    kWordCatch = 11,
    kWordFileName = 12,
    kWordModulePath = 14,
};
// One word into the word buffer (state.syntax.scanner.word); false when the
// next thing was punctuation, a comment end or the line end, which is then
// the current token.
bool ReadWord(AsmState& state, int mode);

// The hexadecimal value of the word buffer's leading digits (A0055 above 32 bits).
uint32_t HexTextValue(AsmState& state);

// Skips blanks and comments to one of `set` and past it: its 1-based place,
// 0 at the line end, -1 for anything else.
int SkipBlanksTo(AsmState& state, std::string_view set);
bool ExpectChar(AsmState& state, char c);

void SkipToLineEnd(AsmState& state);
void SkipBlockComment(AsmState& state);     // past the closing "*/"
void SkipBlockCommentBody(AsmState& state); // stops on the closing slash
// To the line end; in line mode 2 past it (true), else the line end is the token (false).
bool SkipRestAndEndLine(AsmState& state);
// Recovery in line mode 2: words and punctuation, counting braces.
int SkipStatementTo(AsmState& state, std::string_view set);

// One escape after a backslash (the string reader of the data directives).
int ReadEscape(AsmState& state);

// The double-byte lead bytes (a setting; code page 936 by default).
void SetLeadBytes(AsmState& state, const LeadByteSet& leadBytes);

} // namespace assembler
