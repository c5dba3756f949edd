// The texts through which the generators write a 4-bit value.
#pragma once

#include <array>
#include <string_view>

namespace lubrik {

inline constexpr std::array<std::string_view, 16> NibbleLiterals = {
    "#0000B", "#0001B", "#0010B", "#0011B", "#0100B", "#0101B", "#0110B", "#0111B",
    "#1000B", "#1001B", "#1010B", "#1011B", "#1100B", "#1101B", "#1110B", "#1111B",
};

// The literal of the low four bits: a value never reads outside the table.
inline std::string_view Nib(int value)
{
    return NibbleLiterals[value & 15];
}

} // namespace lubrik
