/*
 * Keeps the dot grid as one row-major array of cell values and converts it from and to the dot
 * lists of LCD_INFO. At reads a place outside the grid as kNoSegment and Set ignores it, so the
 * block operations need no clipping of their own. Fill replaces the whole grid and Rebuild the
 * whole set of lists, with the given split turning an element index into a pair or back.
 */
#include "lcd_layout/lcd_canvas.h"

#include <algorithm>
#include <cstdio>

namespace views {

DotRect DotRect::Between(int x0, int y0, int x1, int y1)
{
    return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

LcdCanvas::LcdCanvas() : cells_(static_cast<size_t>(kCanvasWidth) * kCanvasHeight, kNoSegment) {}

std::uint32_t LcdCanvas::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= kCanvasWidth || y >= kCanvasHeight)
        return kNoSegment;
    return cells_[static_cast<size_t>(y) * kCanvasWidth + x];
}

void LcdCanvas::Set(int x, int y, std::uint32_t cell)
{
    if (x >= 0 && y >= 0 && x < kCanvasWidth && y < kCanvasHeight)
        cells_[static_cast<size_t>(y) * kCanvasWidth + x] = cell;
}

void LcdCanvas::Fill(const LCD_INFO& info, const ComSplit& split)
{
    std::fill(cells_.begin(), cells_.end(), kNoSegment);
    for (std::uint32_t index = 0; index < info.elements.size(); ++index) {
        const DotList* list = info.At(index);
        if (!list)
            continue;
        // A dot found in several lists ends up with the pair of the highest index, as a cell holds
        // one pair.
        const std::uint32_t cell = CellValue(split.SegOf(index), split.ComOf(index));
        for (std::uint32_t dot : *list)
            Set(static_cast<int>(dot & 0xFFFF), static_cast<int>(dot >> 16), cell);
    }
}

void LcdCanvas::Rebuild(LCD_INFO& info, const ComSplit& split) const
{
    info.Clear();
    info.elements.resize(split.ElementCount());
    for (int y = 0; y < kCanvasHeight; ++y) {
        for (int x = 0; x < kCanvasWidth; ++x) {
            const std::uint32_t cell = At(x, y);
            // Pairs beyond the split are dropped: a COM of 40 under a 5-bit width would spill into
            // the SEG bits of the index.
            if (cell == kNoSegment || CellSeg(cell) >= kSegCount || CellCom(cell) >= split.count)
                continue;
            info.Make(split.Index(CellSeg(cell), CellCom(cell)))
                .push_back(static_cast<std::uint32_t>(x) | static_cast<std::uint32_t>(y) << 16);
        }
    }
}

void LcdCanvas::Clear(const DotRect& rect)
{
    for (int y = rect.top; y <= rect.bottom; ++y) {
        for (int x = rect.left; x <= rect.right; ++x)
            Set(x, y, kNoSegment);
    }
}

void LcdCanvas::Move(const DotRect& block, int x, int y)
{
    // The block is copied out before it is cleared, as the old and new places may overlap. Cells
    // without a segment move too and blank what they land on.
    std::vector<std::uint32_t> copied;
    for (int row = block.top; row <= block.bottom; ++row) {
        for (int column = block.left; column <= block.right; ++column)
            copied.push_back(At(column, row));
    }
    Clear(block);
    size_t i = 0;
    for (int row = 0; row < block.Height(); ++row) {
        for (int column = 0; column < block.Width(); ++column)
            Set(x + column, y + row, copied[i++]);
    }
}

void LcdCanvas::FillPairs(int x0, int y0, int x1, int y1, std::uint32_t startSeg, std::uint32_t startCom, bool xCom)
{
    // A drag from (10, 5) to (8, 6) with SEG 3, COM 0 and xCom false puts SEG 3, 4, 5 at x 10, 9,
    // 8, with COM 0 in row 5 and COM 1 in row 6.
    const int stepX = x1 < x0 ? -1 : 1;
    const int stepY = y1 < y0 ? -1 : 1;
    for (int j = 0; j <= (y1 - y0) * stepY; ++j) {
        for (int i = 0; i <= (x1 - x0) * stepX; ++i) {
            const std::uint32_t seg = startSeg + static_cast<std::uint32_t>(xCom ? j : i);
            const std::uint32_t com = startCom + static_cast<std::uint32_t>(xCom ? i : j);
            Set(x0 + i * stepX, y0 + j * stepY, CellValue(seg, com));
        }
    }
}

bool LcdCanvas::HasComAtLeast(std::uint32_t comCount) const
{
    // kNoSegment reads as COM 65535, so without the first test an empty cell would count.
    return std::any_of(cells_.begin(), cells_.end(),
                       [&](std::uint32_t cell) { return cell != kNoSegment && CellCom(cell) >= comCount; });
}

void LcdCanvas::ClearComAtLeast(std::uint32_t comCount)
{
    for (std::uint32_t& cell : cells_) {
        if (cell != kNoSegment && CellCom(cell) >= comCount)
            cell = kNoSegment;
    }
}

void LimitPairDrag(int x0, int y0, int& x1, int& y1, std::uint32_t startSeg, std::uint32_t startCom,
                   bool xCom, std::uint32_t comCount)
{
    const int segRoom = static_cast<int>(kSegCount - 1) - static_cast<int>(startSeg);
    const int comRoom = static_cast<int>(comCount) - 1 - static_cast<int>(startCom);
    // With SEG 250, COM 30, 32 COM lines and xCom false, x1 may lie 5 dots from x0 and y1 1 dot
    // from y0. A start past its limit gets room 0, because std::clamp must not be given a low
    // bound above the high one.
    const int roomX = std::max(xCom ? comRoom : segRoom, 0);
    const int roomY = std::max(xCom ? segRoom : comRoom, 0);
    x1 = std::clamp(x1, x0 - roomX, x0 + roomX);
    y1 = std::clamp(y1, y0 - roomY, y0 + roomY);
}

std::string DotStatusText(std::uint32_t cell, int x, int y)
{
    char text[64];
    if (cell == kNoSegment)
        std::snprintf(text, sizeof text, "SEG :      COM :     \nX : %03d    Y : %03d", x, y);
    else
        std::snprintf(text, sizeof text, "SEG : %02u COM : %02u\nX : %03d    Y : %03d", CellSeg(cell), CellCom(cell), x, y);
    return text;
}

} // namespace views
