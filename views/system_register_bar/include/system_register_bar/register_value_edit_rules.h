// The rules of the system register bar's value edit: which typed characters
// it takes (binary digits or hexadecimal ones, by its mode) and the coloured
// runs it paints its text in. Qt-free.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace views {

// Modes 0 and 1, and mode 5 for registers 0x800..0x8FF, take binary digits.
bool ValueEditTakesBinary(int mode, std::uint32_t registerNumber);
// The character to insert for a typed one (letters in upper case), or none.
std::optional<char> ValueEditAccepts(bool binary, char typed);

struct ValueEditRun {
    std::string text;
    std::uint32_t colour; // 0xRRGGBB
    bool operator==(const ValueEditRun&) const = default;
};

// Mode 1 with a highlight colour: the digits of the mask's bits in that
// colour, the others black; otherwise the whole text in the colour.
std::vector<ValueEditRun> ValueEditRuns(int mode, std::string_view text, std::uint32_t colour, std::uint32_t mask);

} // namespace views
