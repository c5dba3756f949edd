/*
 * Converts 32-bit values to text and back in hexadecimal, decimal, binary and character form. Text
 * that does not parse gives nullopt, and an unknown format gives nullopt or an empty string.
 */
#include "auto_view/value_text.h"

#include "numbers/parse_number.h"

#include <algorithm>
#include <cstdio>

namespace views {

namespace {

std::optional<std::uint32_t> ParseBinary(std::string_view text)
{
    std::uint32_t value = 0;
    for (const char digit : text) {
        // A top bit already set would be lost by the next shift, so a further digit is refused;
        // leading zeros do no harm.
        if ((digit != '0' && digit != '1') || (value & 0x80000000u))
            return std::nullopt;
        value = value << 1 | static_cast<std::uint32_t>(digit - '0');
    }
    return value;
}

std::optional<std::uint32_t> ParseCharacters(std::string_view text)
{
    if (text.empty() || text.size() > 4)
        return std::nullopt;
    // The first character is sign-extended: the single byte 0xFF gives 0xFFFFFFFF, while "AB"
    // gives 0x4142.
    auto value = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(text.front())));
    for (const char c : text.substr(1))
        value = value << 8 | static_cast<unsigned char>(c);
    return value;
}

} // namespace

std::optional<std::uint32_t> ParseValueText(std::string_view text, int format)
{
    switch (format) {
    case kHexFormat:
    case kDecimalFormat: {
        std::uint32_t value = 0;
        if (!assembler::ParseNumber(text, value, format == kHexFormat))
            return std::nullopt;
        return value;
    }
    case kBinaryFormat:
        return ParseBinary(text);
    case kCharFormat:
        return ParseCharacters(text);
    default:
        return std::nullopt;
    }
}

std::string FormatValue(int format, std::uint32_t value, int width)
{
    width = std::clamp(width, 0, 32);
    switch (format) {
    case kHexFormat: {
        const int digits = std::min((width + 3) / 4, 8);
        if (digits == 0)
            return {};
        // Eight digits are handled apart because a shift by 32 is undefined. A width of 12 gives 3
        // digits and the mask 0xFFF.
        const std::uint32_t mask = digits == 8 ? 0xFFFFFFFFu : (1u << (4 * digits)) - 1;
        char text[16];
        std::snprintf(text, sizeof text, "0x%0*X", digits, value & mask);
        return text;
    }
    case kDecimalFormat:
        return std::to_string(static_cast<std::int32_t>(value));
    case kBinaryFormat: {
        std::string text;
        for (int bit = width - 1; bit >= 0; --bit)
            text.push_back(value >> bit & 1 ? '1' : '0');
        return text;
    }
    case kCharFormat: {
        std::string text;
        // Goes from the highest byte down and stops at the first zero: at width 16, 0x4142 gives
        // "AB" but 0x0041 gives nothing.
        for (int byte = (width + 7) / 8 - 1; byte >= 0; --byte) {
            const char c = static_cast<char>(value >> (8 * byte) & 0xFF);
            if (c == '\0')
                break;
            text.push_back(c);
        }
        return text;
    }
    default:
        return {};
    }
}

} // namespace views
