// The number forms of Lu scripts. With a name the parsers leave a message in
// the compile context's errorMessage when they answer -1; without one they
// fail silently. Numbers too long for 32 bits saturate, so that they fail
// the range check instead of wrapping into range.
#pragma once

#include <string_view>

namespace lubrik {

struct NumberRange {
    int minimum;
    int maximum;
};

// No terminator: the number may be followed by the end of the text or an
// operator character (ParseDecimal only).
constexpr int kNoTerminator = -1;

// "0X" + hex digits, digits + suffix H (base 16) or B (base 2) directly
// before the terminator, or decimal digits; the number must be followed by
// `terminator` ('\0' = end of text). An empty number reads as -1, which
// fails every range.
int ParseLuNumber(std::string_view text, char terminator, const char* name, NumberRange range);

// Decimal digits; a leading 0 is the number 0 on its own.
int ParseDecimal(std::string_view text, int terminator, const char* name, NumberRange range);

// An optional '#', then decimal digits, hex digits with the suffix H or
// binary digits with the suffix B; -1 when malformed.
int ParseNumberLiteral(std::string_view text);

} // namespace lubrik
