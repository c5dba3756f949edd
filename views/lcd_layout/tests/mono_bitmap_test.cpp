/*
 * Checks a one-bit picture through its public calls: row layout, raster operations and flood fill.
 * Expected pictures are mostly drawn as rows of characters and compared whole, so a dot changed by
 * mistake anywhere fails the test. Only the first test looks at the raw bytes, where a white dot
 * is a set bit.
 */
#include "lcd_layout/mono_bitmap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace views {
namespace {

// A bitmap from rows of '#' (dark) and '.' (white).
MonoBitmap FromRows(const std::vector<std::string>& rows)
{
    // The first row gives the width, so there must be at least one row, and no row should be
    // longer than the first.
    MonoBitmap bitmap(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x)
            bitmap.SetDark(static_cast<int>(x), static_cast<int>(y), rows[y][x] == '#');
    }
    return bitmap;
}

TEST(MonoBitmap, RowsOfTwoBytesWhiteByDefault)
{
    MonoBitmap bitmap(17, 2);
    // Rows are padded to whole two-byte units: 17 dots need three bytes and take four, while 16
    // fit two exactly.
    EXPECT_EQ(MonoBitmap::RowBytes(17), 4u);
    EXPECT_EQ(MonoBitmap::RowBytes(16), 2u);
    EXPECT_EQ(bitmap.Bits(), std::vector<std::uint8_t>(8, 0xFF));
    bitmap.SetDark(0, 1, true);
    bitmap.SetDark(16, 0, true);
    // The leftmost dot is the highest bit, and dark clears it. Dot (16, 0) is the first of byte 2;
    // dot (0, 1) is the first of byte 4, where the second row starts.
    EXPECT_EQ(bitmap.Bits(), (std::vector<std::uint8_t>{0xFF, 0xFF, 0x7F, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF}));
    EXPECT_TRUE(bitmap.IsDark(16, 0));
    EXPECT_FALSE(bitmap.IsDark(17, 0)); // outside
    EXPECT_FALSE(bitmap.IsDark(-1, 0));
}

TEST(MonoBitmap, RasterOperations)
{
    const MonoBitmap a = FromRows({"##..", "...."});
    const MonoBitmap b = FromRows({".#.#", "...."});
    MonoBitmap anded = a;
    anded.Apply(RasterOp::kAnd, b);
    // Dark is a 0 bit, so the AND of the bits joins the dark dots of both pictures.
    EXPECT_EQ(anded, FromRows({"##.#", "...."}));
    MonoBitmap merged = a;
    merged.Apply(RasterOp::kMergePaint, b); // whitens where b is dark
    EXPECT_EQ(merged, FromRows({"#...", "...."}));
    MonoBitmap copied(4, 2);
    copied.Apply(RasterOp::kCopy, b);
    EXPECT_EQ(copied, b);
    copied.Apply(RasterOp::kCopy, MonoBitmap(5, 2)); // another size: nothing happens
    EXPECT_EQ(copied, b);
}

TEST(MonoBitmap, FloodFillIsFourConnected)
{
    MonoBitmap bitmap = FromRows({
        "##..#",
        ".#.##",
        "#.#..",
        "###..",
    });
    EXPECT_FALSE(bitmap.FloodFillWhite(2, 0)); // a white dot fills nothing
    EXPECT_TRUE(bitmap.FloodFillWhite(0, 0));
    EXPECT_EQ(bitmap, FromRows({
                          "....#",
                          "...##",
                          "#.#..",
                          "###..",
                      })); // diagonal neighbours stay
    // The second region is the five dark dots of the lower two rows. Dot (2, 2) meets (3, 1) only
    // at a corner, so the upper right dots stay.
    EXPECT_TRUE(bitmap.FloodFillWhite(0, 3));
    EXPECT_EQ(bitmap, FromRows({"....#", "...##", ".....", "....."}));
}

TEST(MonoBitmap, FloodFillOfALargeRegion)
{
    MonoBitmap bitmap(640, 480);
    for (int y = 0; y < 480; ++y) {
        // Even rows are wholly dark and odd rows have a white gap at every seventh dot. Each dark
        // piece of an odd row touches the dark row above, so the whole picture is one region.
        for (int x = 0; x < 640; ++x)
            bitmap.SetDark(x, y, (x + y) % 7 != 0 || y % 2 == 0); // a maze of gaps
    }
    EXPECT_TRUE(bitmap.FloodFillWhite(1, 0));
    EXPECT_FALSE(bitmap.AnyDark());
}

} // namespace
} // namespace views
