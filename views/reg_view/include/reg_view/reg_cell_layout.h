// The register view's text: a cell " NAME = VALUE" per register with as
// many hexadecimal digits as the register's width asks, and the cells
// flowed into rows as far as the view's full columns allow. Qt-free.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace views {

struct RegCellRecord {
    bool firstInRow = false;
    int row = 0;
    int digits = 0;     // value digits
    int lastColumn = 0; // the column of the cell's last value digit
};

struct RegLayout {
    std::vector<RegCellRecord> cells;
    int rowCount = 0;
    int totalWidth = 0; // characters: the full columns, or the widest cell
};

// ((width in bits) + 3) / 4 of the attribute word, in its low 4 bits.
int RegValueDigits(std::uint32_t attribute);
// " %s = %0*X": name length + digits + 4 characters.
std::string RegCellText(std::string_view name, std::uint32_t value, int digits);

struct RegCellSize {
    int width;  // characters
    int digits;
};
// The cells in order, a row taking cells while they end within
// `fullColumns`; a cell wider than the text so far widens it.
RegLayout LayoutRegCells(const std::vector<RegCellSize>& sizes, int fullColumns);

// `value` with its hexadecimal digit `position` (0 the lowest) set to `digit`.
std::uint32_t WithHexDigit(std::uint32_t value, int position, std::uint32_t digit);

} // namespace views
