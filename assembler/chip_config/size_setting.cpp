/*
 * Reads numbers from settings text: sizes in 64 bits with an optional K or M, and a signed 32-bit
 * play value. Bad input is treated differently: a size that overflows or is negative gives
 * nothing, while a play value is clamped. Text after a size is ignored; after a play value it is
 * flagged.
 */
#include "assembler/chip_config.h"

#include "platform/ini_file.h"

#include <algorithm>
#include <cctype>

namespace assembler {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

std::optional<uint64_t> ParseSizeSetting(std::string_view text)
{
    uint64_t multiplier = 1;
    if (!text.empty()) {
        const char last = static_cast<char>(std::toupper(static_cast<unsigned char>(text.back())));
        if (last == 'K' || last == 'M') {
            multiplier = last == 'K' ? 1024 : 1048576;
            text.remove_suffix(1);
        }
    }
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    uint64_t value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        const uint64_t digit = static_cast<uint64_t>(text[i] - '0');
        // Rearranged from value * 10 + digit > UINT64_MAX, which would itself wrap.
        if (value > (UINT64_MAX - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    // A negative size is no size; "-0" still reads as 0.
    if (negative && value != 0)
        return std::nullopt;
    // 18014398509481984K passes the digit loop but is 2^54 * 2^10 = 2^64, one too many.
    if (value > UINT64_MAX / multiplier)
        return std::nullopt;
    return value * multiplier;
}

std::optional<uint64_t> ReadSizeSetting(const platform::IniFile& ini, std::string_view section,
                                        std::string_view key, uint64_t defaultValue)
{
    // A byte no settings line holds tells an absent key from an empty one.
    constexpr std::string_view kAbsent = "\x01";
    const std::string text = ini.ReadString(section, key, kAbsent);
    if (text == kAbsent)
        return defaultValue;
    return ParseSizeSetting(text);
}

int32_t ParsePlayUsed(std::string_view text, bool& trailing)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int64_t value = 0;
    // Holding the value at INT32_MAX + 1 keeps value * 10 far inside 64 bits however many digits
    // follow, and still lets -2147483648 through.
    for (; i < text.size() && IsDigit(text[i]); ++i)
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), int64_t{INT32_MAX} + 1);
    trailing = i < text.size();
    return static_cast<int32_t>(negative ? -value : std::min<int64_t>(value, INT32_MAX));
}

} // namespace assembler
