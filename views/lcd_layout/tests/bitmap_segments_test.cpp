#include "lcd_layout/bitmap_segments.h"
#include "lcd_layout/bmp_picture.h"

#include "lcd_test_support.h"

#include <gtest/gtest.h>

namespace views {
namespace {

// The blobs picture: a left region (1..3, 1..3) and a right one (12..15, 1..2).
class BitmapSegmentsTest : public ::testing::Test {
protected:
    BitmapSegmentsTest()
    {
        background = std::get<MonoPicture>(ReadMonoPicture(testing::FixtureBytes("blobs20x5.bmp"))).bitmap;
        info.elements.resize(kMinBitmapElements);
    }

    BMP_INFO info;
    MonoBitmap background;
};

TEST_F(BitmapSegmentsTest, AssignsMovesAndRemovesRegions)
{
    BitmapSegments segments(info, background);
    segments.SelectCurrent(33);
    EXPECT_TRUE(segments.Assign(2, 2, false));
    EXPECT_FALSE(background.IsDark(1, 1)); // whitened in the background
    ASSERT_NE(info.At(33), nullptr);
    EXPECT_TRUE(info.At(33)->IsDark(3, 3));
    EXPECT_FALSE(info.At(33)->IsDark(12, 1));
    EXPECT_EQ(segments.PixelAt(1, 1), BitmapPixel::kCurrentSegment);
    EXPECT_EQ(segments.PixelAt(12, 1), BitmapPixel::kUnassigned);
    EXPECT_FALSE(segments.Assign(0, 0, false)); // white everywhere
    EXPECT_FALSE(segments.Assign(2, 2, false)); // already the current pair's
    EXPECT_TRUE(segments.Assign(2, 2, true));   // a move tool takes that as done

    segments.SelectCurrent(34);
    EXPECT_EQ(segments.PixelAt(1, 1), BitmapPixel::kOtherSegment);
    EXPECT_TRUE(segments.Assign(1, 1, false)); // taken over from 33
    EXPECT_FALSE(info.At(33)->AnyDark());
    EXPECT_TRUE(info.At(34)->IsDark(2, 2));
    EXPECT_EQ(segments.SegmentAt(2, 2), 34u);
    EXPECT_EQ(segments.PixelAt(2, 2), BitmapPixel::kCurrentSegment);

    segments.SelectCurrent(40);
    EXPECT_TRUE(segments.Remove(3, 3)); // out of another segment, back into the picture
    EXPECT_FALSE(info.At(34)->AnyDark());
    EXPECT_TRUE(background.IsDark(3, 3));
    EXPECT_EQ(segments.PixelAt(3, 3), BitmapPixel::kUnassigned);
    EXPECT_FALSE(segments.Remove(3, 3));
    EXPECT_EQ(segments.SegmentAt(3, 3), std::nullopt);
}

} // namespace
} // namespace views
