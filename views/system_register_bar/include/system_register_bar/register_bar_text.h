// The texts of the system register bar's fields and the numbers read back
// from them: hexadecimal as "%X" reads it, binary with any character other
// than '0' counting as a 1 bit. Qt-free.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace views {

int HexDigitValue(char c);
// Leading blanks, then hexadecimal digits (the low 32 bits are kept);
// nothing when no digit follows.
std::optional<std::uint32_t> ReadHexText(std::string_view text);
// The first character is the most significant bit.
std::uint32_t ReadBinaryText(std::string_view text);
// Zero-filled to `digits` (at most 32).
std::string HexText(std::uint32_t value, int digits);
// The low 8 bits, most significant first.
std::string BinaryByteText(std::uint32_t value);

} // namespace views
