/*
 * Parses the optional format behind a '%' and renders values in it. ReadPercentValue handles "$"
 * itself and otherwise passes the parsed format to ReadFormattedToken, which reads one token and
 * renders it through FormatValue. The parser works on characters and must leave the first one of
 * the value current, because the token is read from there. FormatValue uses no assembler state.
 */
#include "value_format.h"

#include "../macros/macro_layer_state.h"

#include "assembler/diagnostics.h"
#include "assembler/token_scanner.h"

#include <algorithm>

namespace assembler {

namespace {

bool IsTypeLetter(int c) { return c == 'd' || c == 'x' || c == 'X'; }

} // namespace

ValueFormat ReadValueFormat(AsmState& state, int errorIndex)
{
    ValueFormat format;
    int c = CurrentChar(state);
    const bool zero = c == '0';
    if (zero)
        c = NextChar(state);
    const bool digit = c >= '1' && c <= '9';
    // Neither '0' nor a width means no format: nothing has been consumed and the default form
    // applies. Once a digit is seen, a type letter and ':' must follow, so "2x:" is complete but
    // "26" stops with the error.
    if (!zero && !digit)
        return format;
    if (digit) {
        format.width = c - '0';
        c = NextChar(state);
    }
    if (!IsTypeLetter(c))
        RaiseAsmError(state, errorIndex);
    format.type = static_cast<char>(c);
    if (NextChar(state) != ':')
        RaiseAsmError(state, errorIndex);
    NextChar(state);
    // A '0' right before the type letter pads nothing.
    format.zeroFill = zero && digit;
    format.hexPrefix = false;
    return format;
}

std::string FormatValue(const ValueFormat& format, uint32_t value)
{
    std::string digits;
    bool negative = false;
    if (format.type == 'd') {
        const auto signedValue = static_cast<int32_t>(value);
        negative = signedValue < 0;
        // Widened to 64 bits before the negation, since the lowest 32-bit value has no positive
        // counterpart in 32 bits.
        uint64_t magnitude = negative ? -static_cast<int64_t>(signedValue) : signedValue;
        // The loop runs at least once, so that zero gives "0" and not an empty text.
        do {
            digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
            magnitude /= 10;
        } while (magnitude);
    } else {
        const char* letters = format.type == 'x' ? "0123456789abcdef" : "0123456789ABCDEF";
        do {
            digits.insert(digits.begin(), letters[value & 15]);
            value >>= 4;
        } while (value);
    }
    const size_t used = digits.size() + (negative ? 1 : 0);
    const size_t pad = static_cast<size_t>(format.width) > used ? format.width - used : 0;
    // Zeros go in before the sign and blanks after it. For -5 in width 4, "5" becomes "005" and
    // then "-005"; without zero fill it becomes "-5" and then "  -5".
    if (format.zeroFill)
        digits.insert(0, pad, '0');
    if (negative)
        digits.insert(digits.begin(), '-');
    if (!format.zeroFill)
        digits.insert(0, pad, ' ');
    return format.hexPrefix ? "0x" + digits : digits;
}

std::string ReadFormattedToken(AsmState& state, const ValueFormat& format, int errorIndex)
{
    // Read as at a statement start, so that a text macro stays a name.
    state.token.SetEndOfLine(kEndOfLineChar);
    NextToken(state);
    const AsmToken token = state.token;
    switch (token.tokenClass) {
    case kTokenNumber:
    case kKindIoRegister:
    case '*':
    case '@':
    case 'B':
    case 'F':
        // A number can be printed at once; the symbol classes that share this branch only when
        // their value is final. Otherwise they fall through to the error below.
        if (token.tokenClass == kTokenNumber || !(token.flags & kSymbolNotFinal))
            return FormatValue(format, token.value);
        break;
    case 'D':
        return FormatValue(format, token.value & 0xFFFF);
    case kKindTextMacro:
        // A text macro's text is returned as it stands, and the format has no effect on it.
        if (SymbolRecord* record = state.syntax.scanner.currentSymbol; record && record->value)
            return reinterpret_cast<const char*>(state.syntax.symbols.PoolAt(record->value));
        return {};
    default:
        break;
    }
    RaiseAsmError(state, errorIndex);
    return {};
}

std::string ReadPercentValue(AsmState& state, int errorIndex)
{
    // "$" takes no format in front of it: the program counter appears in the default form, "0x0"
    // at address 0.
    if (CurrentChar(state) == '$') {
        NextChar(state);
        return FormatValue(ValueFormat{}, state.code.programCounter);
    }
    const ValueFormat format = ReadValueFormat(state, errorIndex);
    return ReadFormattedToken(state, format, errorIndex);
}

} // namespace assembler
