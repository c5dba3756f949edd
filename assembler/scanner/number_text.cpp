// Number texts: 0x1F, 1FH, 0FFH, 101B, 99D and plain decimals. A text that
// fits no rule is a name (12AB, 1G).
#include "scan_input.h"

#include "assembler/diagnostics.h"

#include <cctype>

namespace assembler::scan {

namespace {

bool IsDecimal(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Only meaningful for characters that passed IsHex: 'f' gives 70 - 65 + 10 = 15.
int HexDigit(char c) { return IsDecimal(c) ? c - '0' : (std::toupper(static_cast<unsigned char>(c)) - 'A' + 10); }

// Holds for an empty text too, so a caller that needs at least one digit must test for that
// itself.
template <typename Pred> bool All(std::string_view text, Pred pred)
{
    for (char c : text)
        if (!pred(c))
            return false;
    return true;
}

// Too large for 32 bits: the statement is abandoned with A0055.
uint32_t OverRange(AsmState& state)
{
    ThrowAsmError(state, Over_Range);
    return 0;
}

uint32_t HexValue(AsmState& state, std::string_view digits)
{
    uint32_t value = 0;
    for (char c : digits) {
        // From 0x10000000 on, the shift would push bits out of the top. For 100000000H the value
        // is 0x10000000 after eight digits, so the ninth is refused.
        if (value >= 0x10000000)
            return OverRange(state);
        value = value << 4 | static_cast<uint32_t>(HexDigit(c));
    }
    return value;
}

uint32_t DecimalValue(AsmState& state, std::string_view digits)
{
    // 64 bits leave room for one more digit on top of the largest accepted value, so the test
    // after each step cannot miss a wrap: 4294967296 is caught at its last digit.
    uint64_t value = 0;
    for (char c : digits) {
        value = value * 10 + static_cast<uint64_t>(c - '0');
        if (value > 0xFFFFFFFF)
            return OverRange(state);
    }
    return static_cast<uint32_t>(value);
}

// Unlike the hexadecimal and plain decimal readers, a misfit or a value beyond 32 bits is no error
// here; the text is then taken as a name.
std::optional<uint32_t> SuffixedBinary(std::string_view digits)
{
    uint32_t value = 0;
    for (char c : digits) {
        if ((c != '0' && c != '1') || value > 0x7FFFFFFF)
            return std::nullopt;
        value = value << 1 | static_cast<uint32_t>(c - '0');
    }
    return value;
}

std::optional<uint32_t> SuffixedDecimal(std::string_view digits)
{
    uint32_t value = 0;
    for (char c : digits) {
        // 0x19999999 is 429496729. Below it, ten times the value plus 9 is at most 4294967289 and
        // fits in 32 bits.
        if (!IsDecimal(c) || value >= 0x19999999)
            return std::nullopt;
        value = value * 10 + static_cast<uint32_t>(c - '0');
    }
    return value;
}

} // namespace

std::optional<uint32_t> NumberTextValue(AsmState& state, std::string_view text)
{
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        const std::string_view digits = text.substr(2);
        if (digits.empty() || !All(digits, IsHex))
            return std::nullopt;
        return HexValue(state, digits);
    }
    // An empty text also ends here, with the value 0, so text.back() below has a character to
    // read.
    if (All(text, IsDecimal))
        return DecimalValue(state, text);
    const char last = static_cast<char>(std::toupper(static_cast<unsigned char>(text.back())));
    const std::string_view body = text.substr(0, text.size() - 1);
    // H is tried before B and D because both are hexadecimal digits too: 0DH is 13, not a decimal
    // with a stray letter. 12AB falls to the binary rule, fails on the 2 and becomes a name.
    if (last == 'H' && All(body, IsHex))
        return HexValue(state, body);
    if (last == 'B')
        return SuffixedBinary(body);
    if (last == 'D')
        return SuffixedDecimal(body);
    return std::nullopt;
}

} // namespace assembler::scan
