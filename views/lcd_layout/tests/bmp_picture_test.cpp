/*
 * Checks ReadMonoPicture against fixture files and against headers patched in memory. The result
 * is either a picture or a refusal text, so each test first settles which of the two it holds.
 */
#include "lcd_layout/bmp_picture.h"

#include "lcd_test_support.h"

#include <gtest/gtest.h>

namespace views {
namespace {

TEST(MonoPictureFile, ReadsTopDownInTwoByteRows)
{
    auto read = ReadMonoPicture(testing::FixtureBytes("mono16x2.bmp"));
    ASSERT_TRUE(std::holds_alternative<MonoPicture>(read));
    const MonoPicture& picture = std::get<MonoPicture>(read);
    EXPECT_EQ(picture.bitmap.Width(), 16);
    EXPECT_EQ(picture.bitmap.Height(), 2);
    // Counts the file's rows, which BMP pads to 4 bytes: 2 rows of 4. The bitmap itself keeps only
    // 2 bytes for each row of 16 pixels.
    EXPECT_EQ(picture.byteSize, 8u);
    // A 0 bit is dark: 0x07 darkens x 0 to 4 and 0x7F darkens x 8. The second row is white.
    EXPECT_EQ(picture.bitmap.Bits(), (std::vector<std::uint8_t>{0x07, 0x7F, 0xFF, 0xFF}));

    auto blobs = ReadMonoPicture(testing::FixtureBytes("blobs20x5.bmp"));
    ASSERT_TRUE(std::holds_alternative<MonoPicture>(blobs));
    const MonoBitmap& bitmap = std::get<MonoPicture>(blobs).bitmap;
    // 20 pixels fill 3 bytes, and two-byte rows round that up to 4.
    EXPECT_EQ(MonoBitmap::RowBytes(20), 4u);
    EXPECT_TRUE(bitmap.IsDark(1, 1));
    EXPECT_TRUE(bitmap.IsDark(15, 2));
    // Just below the right blob, which ends in row 2; a flipped row order would show up here.
    EXPECT_FALSE(bitmap.IsDark(15, 3));
    EXPECT_FALSE(bitmap.IsDark(0, 0));
}

// Each kind of damage has its own text. It starts with a space because OpenBitmapPicture puts the
// path in front.
TEST(MonoPictureFile, Refusals)
{
    const std::pair<const char*, const char*> cases[] = {
        {"rgb24.bmp", " is not a BMP of MONO colors !!!"},
        {"white_first.bmp", " has bad RGBQUAD !!!"},
        {"short_data.bmp", " has loss some data !!!"},
        {"moved_data.bmp", " has loss some data !!!"},
        {"compressed.bmp", " is a Compress file, can't be access !!!"},
        {"two_planes.bmp", " has bad BITMAPINFOHEADER !!!"},
        {"cut_header.bmp", " has bad BITMAPINFOHEADER !!!"},
        {"cut_palette.bmp", " has bad PALETTEENTRY !!!"},
        {"MAKE.txt", " is not a Bitmap file !!!"},
    };
    for (auto [name, message] : cases) {
        auto read = ReadMonoPicture(testing::FixtureBytes(name));
        ASSERT_TRUE(std::holds_alternative<std::string>(read)) << name;
        EXPECT_EQ(std::get<std::string>(read), message) << name;
    }
}

// Sizes the header states: none may reach an allocation or an overflow.
TEST(MonoPictureFile, RefusesSizesOutOfBounds)
{
    std::string bytes = testing::FixtureBytes("mono16x2.bmp");
    // Overwrites four bytes, low byte first, in a copy, so one case doesn't affect the next.
    const auto patch = [&](size_t at, std::uint32_t value) {
        std::string patched = bytes;
        for (int i = 0; i < 4; ++i)
            patched[at + i] = static_cast<char>(value >> (8 * i));
        return ReadMonoPicture(patched);
    };
    // In a BMP header the width is at offset 18 and the height at 22. 0x80000000 is negative when
    // read as a signed number.
    for (std::uint32_t bad : {0u, 0x80000000u, 0x7FFFFFFFu}) {
        EXPECT_EQ(std::get<std::string>(patch(18, bad)), " has bad BITMAPINFOHEADER !!!") << bad;
        EXPECT_EQ(std::get<std::string>(patch(22, bad)), " has bad BITMAPINFOHEADER !!!") << bad;
    }
    // Passes the header check but needs 4096 bytes for each row, far more than the file holds.
    EXPECT_EQ(std::get<std::string>(patch(18, 0x7FFF)), " has loss some data !!!");
}

} // namespace
} // namespace views
