/*
 * Checks how a block of painted cells is found on the canvas and turned into assembler text that
 * copies dots to LCD memory. Each test paints rows of cells with PaintRun, finds the block and,
 * for the text tests, passes it with the canvas to TransferCodeText. One test compares the whole
 * text for a block within bank 0; the other looks for the places where the bank is switched.
 */
#include "lcd_layout/transfer_code.h"

#include <gtest/gtest.h>

namespace views {
namespace {

// Fills `length` cells rightwards from (x, y); SEG rises by one per cell while COM stays the same.
void PaintRun(LcdCanvas& canvas, int x, int y, int length, std::uint32_t seg, std::uint32_t com)
{
    for (int i = 0; i < length; ++i)
        canvas.Set(x + i, y, CellValue(seg + static_cast<std::uint32_t>(i), com));
}

TEST(TransferBlock, NeedsARunOfTenAndTwoRows)
{
    LcdCanvas canvas;
    PaintRun(canvas, 20, 3, 9, 0, 0);
    PaintRun(canvas, 20, 4, 9, 0, 1);
    EXPECT_FALSE(FindTransferBlock(canvas)); // runs of 9
    LcdCanvas oneRow;
    PaintRun(oneRow, 20, 3, 10, 0, 0);
    EXPECT_FALSE(FindTransferBlock(oneRow));
    // One cell in the next row completes the block: the run of ten sets its width, 20 to 29, and
    // the short row only its height.
    PaintRun(oneRow, 20, 4, 1, 0, 1);
    const auto block = FindTransferBlock(oneRow);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->left, 20);
    EXPECT_EQ(block->right, 29);
    EXPECT_EQ(block->top, 3);
    EXPECT_EQ(block->bottom, 4);
}

TEST(TransferCode, SixteenBySixteenBlockOfBankZero)
{
    LcdCanvas canvas;
    PaintRun(canvas, 20, 0, 16, 0, 0);
    PaintRun(canvas, 20, 1, 16, 0, 9);
    const auto block = FindTransferBlock(canvas);
    ASSERT_TRUE(block);
    const std::string text = TransferCodeText(canvas, *block);
    // No bank macro is expected, since every address here lies in bank 0.
    std::string expected = "@LP2DP\tmacro\tlp, dp\r\n\tb0bts0\tdp0x.lp\r\n\tbset\tdp\r\n\tendm\r\n\r\n";
    const char* coms[] = {"0", "1"};
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 16; ++i) {
            // Each group of eight dots is a new source byte, two to a row: row 1, dot 8 gives 1 *
            // 2 + 8 / 8 = 3.
            if (i % 8 == 0)
                expected += "\r\n\tb0mov\tl, #0x0" + std::to_string(row * 2 + i / 8) + "\r\n";
            char line[64];
            // COM 9 is bit 1 of the second group of 64 addresses, so row 1, dot 10 reads "2,
            // 0x4A.1": 10 + 64 is 0x4A.
            std::snprintf(line, sizeof line, "\t@LP2DP\t%X, 0x%X.%s\r\n", i % 8, i + (row ? 64 : 0), coms[row]);
            expected += line;
        }
    }
    EXPECT_EQ(text, expected);
}

TEST(TransferCode, BanksAreSetWhenTheyChange)
{
    LcdCanvas canvas;
    PaintRun(canvas, 0, 0, 10, 60, 0); // SEG 60..69: banks 0 then 1
    PaintRun(canvas, 0, 1, 1, 200, 0); // bank 3
    const auto block = FindTransferBlock(canvas);
    ASSERT_TRUE(block);
    const std::string text = TransferCodeText(canvas, *block);
    EXPECT_NE(text.find("@SET_RBANK\tmacro\trb\r\n\tb0mov\trbank, #rb\r\n\tendm\r\n\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n\tb0mov\tl, #0x00\r\n\t@SET_RBANK\t0\r\n\t@LP2DP\t0, 0x3C.0\r\n"), std::string::npos);
    // A bank holds 64 SEG addresses: SEG 63 is 0x3F of bank 0, and SEG 64 starts bank 1 at 0x0.
    EXPECT_NE(text.find("\t@LP2DP\t3, 0x3F.0\r\n\t@SET_RBANK\t1\r\n\t@LP2DP\t4, 0x0.0\r\n"), std::string::npos);
    // SEG 200 is 3 * 64 + 8, so bank 3, address 0x8. The row starts at source byte 2 because ten
    // dots take two bytes.
    EXPECT_NE(text.find("\r\n\tb0mov\tl, #0x02\r\n\t@SET_RBANK\t3\r\n\t@LP2DP\t0, 0x8.0\r\n"), std::string::npos);
}

} // namespace
} // namespace views
