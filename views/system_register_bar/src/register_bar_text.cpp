/*
 * Converts between field texts and numbers without throwing on odd input: unreadable hexadecimal
 * gives nothing, and long values lose their high bits.
 */
#include "system_register_bar/register_bar_text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace views {

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper >= 'A' && upper <= 'F' ? upper - 'A' + 10 : -1;
}

std::optional<std::uint32_t> ReadHexText(std::string_view text)
{
    size_t pos = text.find_first_not_of(" \t");
    if (pos == std::string_view::npos || HexDigitValue(text[pos]) < 0)
        return std::nullopt;
    std::uint32_t value = 0;
    // Stops at the first other character, so "12G" reads as 0x12; "123456789" keeps 0x23456789.
    for (; pos < text.size() && HexDigitValue(text[pos]) >= 0; ++pos)
        value = value << 4 | static_cast<std::uint32_t>(HexDigitValue(text[pos]));
    return value;
}

std::uint32_t ReadBinaryText(std::string_view text)
{
    std::uint32_t value = 0;
    for (char c : text)
        value = value << 1 | (c != '0' ? 1u : 0u);
    return value;
}

std::string HexText(std::uint32_t value, int digits)
{
    char buffer[40];
    // The width is a minimum: 0x12345 with 4 digits still prints five. The clamp keeps the result
    // within the buffer.
    std::snprintf(buffer, sizeof buffer, "%0*X", std::clamp(digits, 0, 32), value);
    return buffer;
}

std::string BinaryByteText(std::uint32_t value)
{
    std::string text(8, '0');
    // The mask starts at bit 7, so 5 becomes "00000101".
    for (int bit = 0; bit < 8; ++bit)
        if (value & (0x80u >> bit))
            text[bit] = '1';
    return text;
}

} // namespace views
