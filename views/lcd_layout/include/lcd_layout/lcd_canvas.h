// The dot editor's canvas: 640 x 128 cells, each naming the SEG/COM pair
// whose segment lights that dot (or none), with the editing operations of
// the dot tools and the status text. Qt-free.
#pragma once

#include "lcd_layout/lcd_info.h"

#include <cstdint>
#include <string>
#include <vector>

namespace views {

inline constexpr int kCanvasWidth = 640;
inline constexpr int kCanvasHeight = 128;
inline constexpr std::uint32_t kNoSegment = 0xFFFFFFFF;

// A cell value: SEG in bits 16 and up, COM in the low 16 bits.
inline std::uint32_t CellValue(std::uint32_t seg, std::uint32_t com) { return seg << 16 | com; }
inline std::uint32_t CellSeg(std::uint32_t cell) { return cell >> 16; }
inline std::uint32_t CellCom(std::uint32_t cell) { return cell & 0xFFFF; }

// A rectangle of dots, corners included.
struct DotRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    static DotRect Between(int x0, int y0, int x1, int y1);
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

class LcdCanvas {
public:
    LcdCanvas();

    std::uint32_t At(int x, int y) const;
    void Set(int x, int y, std::uint32_t cell);
    const std::vector<std::uint32_t>& Cells() const { return cells_; }

    // From LCD_INFO's dot lists (dots outside the grid are skipped), and back
    // into lists of 256 x 2^width elements.
    void Fill(const LCD_INFO& info, const ComSplit& split);
    void Rebuild(LCD_INFO& info, const ComSplit& split) const;

    void Clear(const DotRect& rect);
    // Moves the block's cells so that its top-left corner stands at (x, y);
    // cells that would land outside the grid are dropped.
    void Move(const DotRect& block, int x, int y);
    // Fills the rectangle from the anchor (x0, y0) towards (x1, y1) with
    // consecutive pairs: along x the SEG (or COM when `xCom`) counts up from
    // the start pair with the distance from the anchor, along y the other, in
    // whichever direction the drag went.
    void FillPairs(int x0, int y0, int x1, int y1, std::uint32_t startSeg, std::uint32_t startCom, bool xCom);
    // Whether any cell has a COM at or above the count, and clearing them.
    bool HasComAtLeast(std::uint32_t comCount) const;
    void ClearComAtLeast(std::uint32_t comCount);

private:
    std::vector<std::uint32_t> cells_;
};

// The far corner of a pair-filling drag from (x0, y0) limited so that SEG
// stays at most 255 and COM below the count.
void LimitPairDrag(int x0, int y0, int& x1, int& y1, std::uint32_t startSeg, std::uint32_t startCom,
                   bool xCom, std::uint32_t comCount);

// "SEG : %02d COM : %02d\nX : %03d    Y : %03d", or blanks for no segment.
std::string DotStatusText(std::uint32_t cell, int x, int y);

} // namespace views
