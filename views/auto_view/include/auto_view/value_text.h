// Values as the name/value views show and take them: hexadecimal, decimal,
// binary or characters, by the bit width of the value. Qt-free.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace views {

enum ValueFormat : int { kHexFormat = 0, kDecimalFormat = 1, kBinaryFormat = 2, kCharFormat = 3 };

// A typed value: hexadecimal digits by default (a "0x" prefix allowed) or
// decimal, both with an optional '-'; binary digits (none gives 0, at most
// 32 significant); or one to four characters, the first the highest byte
// and sign-extended. None when the text is not one.
std::optional<std::uint32_t> ParseValueText(std::string_view text, int format);

// "0x" and (width + 3) / 4 hexadecimal digits (none for width 0, eight at
// most); "%d"; exactly `width` binary digits; (width + 7) / 8 characters,
// the highest byte first, ending at a NUL byte. Other formats give nothing.
std::string FormatValue(int format, std::uint32_t value, int width);

} // namespace views
