/*
 * Reads the text with one moving index through sign, prefix, digits and tail, and stores the
 * result only after the last check has passed.
 */
#include "numbers/parse_number.h"

namespace assembler {
namespace {

int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

bool ParseNumber(std::string_view text, std::uint32_t& value, bool hexDefault)
{
    size_t at = 0;
    // A NUL ends the text as it ends a C string.
    text = text.substr(0, text.find('\0'));
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    bool negative = at < text.size() && text[at] == '-';
    if (negative)
        ++at;
    int base = hexDefault ? 16 : 10;
    if (at + 1 < text.size() && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
        base = 16;
        at += 2;
    }
    std::uint64_t magnitude = 0;
    size_t digits = 0;
    for (; at < text.size(); ++at, ++digits) {
        int digit = DigitValue(text[at]);
        if (digit < 0 || digit >= base)
            break;
        // The magnitude is at most 0xFFFFFFFF here, so times 16 plus 15 still fits 64 bits and the
        // check below sees the true value.
        magnitude = magnitude * base + digit;
        if (magnitude > 0xFFFFFFFFu)
            return false;
    }
    // Refuses "-" and "0x", where the index has moved on but no digit followed.
    if (digits == 0)
        return false;
    for (; at < text.size(); ++at)
        if (!IsWhite(text[at]))
            return false;
    // The subtraction wraps in 64 bits and the cast keeps the low 32, so "-5" gives 0xFFFFFFFB.
    value = static_cast<std::uint32_t>(negative ? 0 - magnitude : magnitude);
    return true;
}

} // namespace assembler
