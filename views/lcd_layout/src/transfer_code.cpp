/*
 * Turns a block of assigned canvas dots into assembler text. FindTransferBlock picks the block,
 * and TransferCodeText walks it row by row, writing one @LP2DP line for each assigned dot. The
 * pattern byte and the bank are carried from dot to dot, so their lines appear only where the
 * value changes.
 */
#include "lcd_layout/transfer_code.h"

#include <cstdio>

namespace views {
namespace {

constexpr int kMinRunLength = 10;
// Differs from the banks 0 to 3 that BankOf can return, so the first assigned cell has to write
// its bank line.
constexpr std::uint32_t kNoBank = 0xFFFFFFFF;

// SEG 130 lies in bank 2, as 130 >> 6 is 2.
std::uint32_t BankOf(std::uint32_t cell) { return (CellSeg(cell) >> 6) & 3; }

template <typename... Args>
void Append(std::string& text, const char* format, Args... args)
{
    char line[64];
    std::snprintf(line, sizeof line, format, args...);
    text += line;
}

} // namespace

std::optional<DotRect> FindTransferBlock(const LcdCanvas& canvas)
{
    for (int y = 0; y < kCanvasHeight; ++y) {
        for (int x = 0; x < kCanvasWidth;) {
            if (canvas.At(x, y) == kNoSegment) {
                ++x;
                continue;
            }
            int end = x;
            while (end + 1 < kCanvasWidth && canvas.At(end + 1, y) != kNoSegment)
                ++end;
            if (end - x + 1 >= kMinRunLength) {
                // The height comes from the leftmost column alone, so the block may hold
                // unassigned cells further right; TransferCodeText skips those.
                int bottom = y;
                while (bottom + 1 < kCanvasHeight && canvas.At(x, bottom + 1) != kNoSegment)
                    ++bottom;
                // A long enough run without a second row under its left end stops the whole
                // search; later runs aren't tried.
                if (bottom == y)
                    return std::nullopt;
                return DotRect{x, y, end, bottom};
            }
            x = end + 1;
        }
    }
    return std::nullopt;
}

std::string TransferCodeText(const LcdCanvas& canvas, const DotRect& block)
{
    std::string text = "@LP2DP\tmacro\tlp, dp\r\n\tb0bts0\tdp0x.lp\r\n\tbset\tdp\r\n\tendm\r\n\r\n";
    bool otherBanks = false;
    for (int y = block.top; y <= block.bottom; ++y) {
        for (int x = block.left; x <= block.right; ++x) {
            const std::uint32_t cell = canvas.At(x, y);
            otherBanks = otherBanks || (cell != kNoSegment && BankOf(cell) != 0);
        }
    }
    if (otherBanks)
        text += "@SET_RBANK\tmacro\trb\r\n\tb0mov\trbank, #rb\r\n\tendm\r\n\r\n";

    const int bytesPerRow = (block.Width() + 7) / 8;
    // When all cells are in bank 0 the @SET_RBANK macro isn't defined, and starting at 0 keeps
    // calls to it out of the text.
    std::uint32_t bank = otherBanks ? kNoBank : 0;
    int lastByte = -1;
    for (int r = 0; r < block.Height(); ++r) {
        for (int i = 0; i < block.Width(); ++i) {
            const std::uint32_t cell = canvas.At(block.left + i, block.top + r);
            if (cell == kNoSegment)
                continue;
            // Each row starts on a new byte: in a block 10 wide, column 9 of row 1 is in byte 1 *
            // 2 + 1 = 3.
            const int patternByte = r * bytesPerRow + i / 8;
            if (patternByte != lastByte) {
                Append(text, "\r\n\tb0mov\tl, #0x%02X\r\n", patternByte);
                lastByte = patternByte;
            }
            if (BankOf(cell) != bank) {
                bank = BankOf(cell);
                Append(text, "\t@SET_RBANK\t%X\r\n", bank);
            }
            const std::uint32_t com = CellCom(cell);
            // SEG 70 with COM 10 gives 70 % 64 + 64 * 1 = 70 and bit 10 % 8 = 2, written as
            // 0x46.2.
            Append(text, "\t@LP2DP\t%X, 0x%X.%X\r\n", i % 8, CellSeg(cell) % 64 + 64 * ((com / 8) % 4), com % 8);
        }
    }
    return text;
}

} // namespace views
