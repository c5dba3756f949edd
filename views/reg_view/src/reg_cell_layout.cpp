/*
 * Computes digit counts, cell texts and row positions in characters, with no state kept between
 * calls. Digit counts feed the cell widths, and the layout records where each cell's value ends.
 * From that column a caller can derive the digit position WithHexDigit expects.
 */
#include "reg_view/reg_cell_layout.h"

#include <cstdio>

namespace views {

// The width sits in the upper half of the word: 32 bits give 35 / 4 = 8 digits.
int RegValueDigits(std::uint32_t attribute) { return static_cast<int>(((attribute >> 16) + 3) / 4 & 0xF); }

std::string RegCellText(std::string_view name, std::uint32_t value, int digits)
{
    char text[32];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return " " + std::string(name) + " = " + text;
}

RegLayout LayoutRegCells(const std::vector<RegCellSize>& sizes, int fullColumns)
{
    RegLayout layout;
    layout.totalWidth = fullColumns;
    int x = 0;
    for (const RegCellSize& size : sizes) {
        if (x > 0) {
            // With 20 full columns, widths 12 and 8 share a row, ending in columns 11 and 19; a
            // following 9 would reach 29 and opens the next row.
            x += size.width;
            if (x <= fullColumns) {
                layout.cells.push_back({false, layout.rowCount - 1, size.digits, x - 1});
                continue;
            }
        }
        if (size.width > layout.totalWidth)
            layout.totalWidth = size.width;
        x = size.width;
        ++layout.rowCount;
        layout.cells.push_back({true, layout.rowCount - 1, size.digits, x - 1});
    }
    return layout;
}

std::uint32_t WithHexDigit(std::uint32_t value, int position, std::uint32_t digit)
{
    if (position < 0 || position > 7)
        return value;
    const int shift = 4 * position;
    return (value & ~(0xFu << shift)) | (digit & 0xF) << shift;
}

} // namespace views
