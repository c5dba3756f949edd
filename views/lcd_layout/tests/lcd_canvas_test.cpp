/*
 * Checks the canvas as a grid of SEG/COM cells: its status text, block moves, pair filling with
 * the limits on a drag, and the exchange with LCD_INFO. Coordinates at the edges of the grid and
 * values at the ends of the SEG and COM ranges are the main cases.
 */
#include "lcd_layout/lcd_canvas.h"

#include <gtest/gtest.h>

namespace views {
namespace {

TEST(DotStatus, Texts)
{
    EXPECT_EQ(DotStatusText(CellValue(3, 1), 12, 7), "SEG : 03 COM : 01\nX : 012    Y : 007");
    // An unassigned dot keeps the labels and blanks the numbers.
    EXPECT_EQ(DotStatusText(kNoSegment, 639, 0), "SEG :      COM :     \nX : 639    Y : 000");
    EXPECT_EQ(DotStatusText(CellValue(255, 100), 1, 2), "SEG : 255 COM : 100\nX : 001    Y : 002");
}

TEST(LcdCanvas, ClearAndMoveBlocks)
{
    LcdCanvas canvas;
    canvas.Set(1, 1, CellValue(1, 0));
    canvas.Set(2, 1, CellValue(2, 0));
    canvas.Set(638, 127, CellValue(9, 9));
    // The corners come in reverse order, and Between has to sort them into x 1 to 2.
    canvas.Move(DotRect::Between(2, 1, 1, 1), 637, 127); // the right cell lands outside and is dropped
    EXPECT_EQ(canvas.At(1, 1), kNoSegment);
    EXPECT_EQ(canvas.At(637, 127), CellValue(1, 0));
    // The moved cell replaces the pair 9/9 that stood here.
    EXPECT_EQ(canvas.At(638, 127), CellValue(2, 0));
    canvas.Clear(DotRect::Between(637, 126, 639, 127));
    EXPECT_EQ(canvas.At(638, 127), kNoSegment);
}

TEST(LcdCanvas, FillsConsecutivePairs)
{
    LcdCanvas canvas;
    canvas.FillPairs(5, 5, 7, 6, 10, 2, false); // X-SEG Y-COM
    EXPECT_EQ(canvas.At(5, 5), CellValue(10, 2));
    EXPECT_EQ(canvas.At(7, 5), CellValue(12, 2));
    // Two dots right and one down from the start: SEG 10 + 2, COM 2 + 1.
    EXPECT_EQ(canvas.At(7, 6), CellValue(12, 3));
    canvas.FillPairs(20, 20, 18, 20, 0, 0, true); // X-COM Y-SEG, dragged to the left
    EXPECT_EQ(canvas.At(20, 20), CellValue(0, 0));
    // COMs count up with the distance from the starting dot, so a drag to the left still ascends.
    EXPECT_EQ(canvas.At(18, 20), CellValue(0, 2));
}

TEST(LcdCanvas, PairDragsStayInsideTheRanges)
{
    int x1 = 20, y1 = 0;
    LimitPairDrag(10, 0, x1, y1, 254, 0, false, 32);
    EXPECT_EQ(x1, 11); // from SEG 254, one dot to the right at most
    x1 = 0;
    LimitPairDrag(10, 0, x1, y1, 254, 0, false, 32);
    // The limit depends on distance and not direction: SEG 255 is one step from 254 either way.
    EXPECT_EQ(x1, 9);
    x1 = 10;
    y1 = 50;
    LimitPairDrag(10, 0, x1, y1, 0, 30, false, 32);
    EXPECT_EQ(y1, 1); // COM 30 and 31
    y1 = 50;
    LimitPairDrag(10, 0, x1, y1, 250, 30, true, 32);
    // With the axes swapped, y carries the SEG: 250 to 255 allows five steps.
    EXPECT_EQ(y1, 5);
}

TEST(LcdCanvas, ComsAboveANewCount)
{
    LcdCanvas canvas;
    canvas.Set(0, 0, CellValue(0, 20));
    canvas.Set(1, 0, CellValue(0, 3));
    EXPECT_TRUE(canvas.HasComAtLeast(16));
    // The bound is inclusive and the highest COM is 20, so 21 finds nothing.
    EXPECT_FALSE(canvas.HasComAtLeast(21));
    canvas.ClearComAtLeast(16);
    EXPECT_EQ(canvas.At(0, 0), kNoSegment);
    EXPECT_EQ(canvas.At(1, 0), CellValue(0, 3));
}

TEST(LcdCanvas, FillSkipsDotsOutsideTheGrid)
{
    LCD_INFO info;
    const ComSplit split;
    // A dot holds x in its low 16 bits and y in its high 16 bits. 640 and 128 are the first values
    // past the right and bottom edges.
    info.Make(split.Index(1, 2)) = {5u | 3u << 16, 640u | 0u << 16, 0u | 128u << 16};
    LcdCanvas canvas;
    canvas.Fill(info, split);
    EXPECT_EQ(canvas.At(5, 3), CellValue(1, 2));
    canvas.Rebuild(info, split);
    EXPECT_EQ(info.elements.size(), 8192u);
    // Rebuild writes back what the canvas holds, so the two dots that Fill skipped are gone from
    // the list.
    EXPECT_EQ(*info.At(split.Index(1, 2)), DotList{5u | 3u << 16});
}

} // namespace
} // namespace views
