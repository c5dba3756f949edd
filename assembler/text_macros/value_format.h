// The '%' forms of macro arguments, text operands and message lines: an
// optional format ('0', one width digit, d/x/X and ':') and a value. The
// format is kept as its parsed fields and rendered here; source text never
// reaches a printf format.
#pragma once

#include <cstdint>
#include <string>

namespace assembler {

struct AsmState;

struct ValueFormat {
    bool zeroFill = false;
    int width = 0;
    char type = 'X';
    bool hexPrefix = true; // the default form "0x%X"
};

// Reads a format at the current character (the one after '%'); without one
// the default form. A started format without its type letter or ':' stops
// the build with `errorIndex`.
ValueFormat ReadValueFormat(AsmState& state, int errorIndex);
std::string FormatValue(const ValueFormat& format, uint32_t value);
// One token in `format`: a number or a symbol with a value, a text macro
// (its text), a data label (modulo 0x10000); anything else stops the build
// with `errorIndex`.
std::string ReadFormattedToken(AsmState& state, const ValueFormat& format, int errorIndex);
// After '%': "$" (the program counter), or a format and one token.
std::string ReadPercentValue(AsmState& state, int errorIndex);

} // namespace assembler
