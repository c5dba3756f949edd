/*
 * Pins down the archive format of dot layouts and bitmap sets. Layouts are stored and compared
 * byte for byte, loaded back, and damaged on purpose to see them refused. Much depends on
 * ComSplit: an element's index is the SEG shifted left by the split's width, plus the COM, so the
 * count and width a file implies decide which pair each element stands for.
 */
#include "lcd_layout/bmp_info.h"
#include "lcd_layout/bmp_picture.h"
#include "lcd_layout/lcd_canvas.h"
#include "lcd_layout/lcd_info.h"

#include "bars/layout_archive.h"
#include "lcd_test_support.h"

#include <gtest/gtest.h>

namespace views {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::AppendBytes;
using testing::Repeat;

TEST(ComIndexWidth, BitLengthOfTheCount)
{
    // The width is the bit length of the count itself, not of the highest COM: 31 gives 5, but 32
    // gives 6. The default split has a count of 32 with width 5, so it differs from a split set to
    // 32 by SetCount.
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {{16, 5}, {17, 5}, {31, 5}, {3, 2}, {64, 7}, {32, 6}, {256, 9}};
    for (auto [count, width] : cases)
        EXPECT_EQ(ComIndexWidth(count), width) << count;
}

// The archive's 32-bit values are stored low byte first.
Bytes Word(std::uint32_t value)
{
    return {std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16), std::uint8_t(value >> 24)};
}

// Layout {10, 2, 0, 0, 4, 4}, SEG 1/COM 0 at (0, 0) and (1, 0), SEG 2/COM 1 at (3, 1).
LcdCanvas SmallCanvas()
{
    LcdCanvas canvas;
    canvas.Set(0, 0, CellValue(1, 0));
    canvas.Set(1, 0, CellValue(1, 0));
    canvas.Set(3, 1, CellValue(2, 1));
    return canvas;
}

// The expected bytes are built by hand, so a change that alters Store and Load alike still fails
// here.
TEST(LcdFile, TheDotLayoutFileByteForByte)
{
    LCD_INFO info;
    info.layout = {10, 2, 0, 0, 4, 4};
    const ComSplit split;
    SmallCanvas().Rebuild(info, split);
    LayoutArchive archive;
    info.Store(archive, split);

    Bytes expected;
    // The fourth field is the COM. Its upper half is 0 here, which stands for the default split.
    for (std::uint32_t field : {10, 2, 0, 0, 4, 4})
        AppendBytes(expected, Word(field));
    AppendBytes(expected, Word(0));
    // The element count 0x2000 is 8192, or 256 SEGs times 2^5.
    AppendBytes(expected, {0x00, 0x20});
    // Elements 0 to 31 belong to SEG 0 and are empty; each is stored as a two-byte null tag.
    AppendBytes(expected, Repeat({0, 0}, 32));
    // The first list brings its class along: the new-class tag 0xFFFF, a schema of 0 and a name
    // length of 11.
    AppendBytes(expected, {0xFF, 0xFF, 0x00, 0x00, 0x0B, 0x00});
    AppendBytes(expected, Bytes{'C', 'D', 'W', 'o', 'r', 'd', 'A', 'r', 'r', 'a', 'y'});
    // Two dots in element 32, which is SEG 1/COM 0: x 0 and x 1 in row 0 are the values 0 and 1.
    AppendBytes(expected, {0x02, 0x00, 0, 0, 0, 0, 1, 0, 0, 0});
    // Elements 33 to 64, up to the next list at 2 * 32 + 1 = 65.
    AppendBytes(expected, Repeat({0, 0}, 32));
    // The class is already known, so the tag 0x8001 refers back to it. One dot follows, with x 3
    // in the low half and y 1 in the high half.
    AppendBytes(expected, {0x01, 0x80, 0x01, 0x00, 0x03, 0x00, 0x01, 0x00});
    // The remaining empty elements: 8192 - 66.
    AppendBytes(expected, Repeat({0, 0}, 8126));
    ASSERT_EQ(expected.size(), 16445u);
    EXPECT_EQ(archive.Bytes(), expected);

    LCD_INFO loaded;
    ComSplit loadedSplit;
    // Starts from another split to show that loading sets the default one and doesn't just leave
    // it in place.
    loadedSplit.SetCount(64);
    LayoutArchive load(expected);
    ASSERT_TRUE(loaded.Load(load, loadedSplit));
    EXPECT_EQ(loadedSplit.count, 32u);
    EXPECT_EQ(loadedSplit.width, 5u);
    LcdCanvas canvas;
    canvas.Fill(loaded, loadedSplit);
    EXPECT_EQ(canvas.Cells(), SmallCanvas().Cells());
}

// Only the default split may go unstored. A typed 32 has to be written as well, since reading it
// back as the default would give width 5 and shift the indexes.
TEST(LcdFile, ACountOtherThanTheDefaultSplitIsStored)
{
    for (std::uint32_t count : {32u, 16u, 64u}) {
        LCD_INFO info;
        info.layout.com = 2;
        ComSplit split;
        split.SetCount(count); // a typed 32 has width 6
        SmallCanvas().Rebuild(info, split);
        LayoutArchive archive;
        info.Store(archive, split);
        // The COM field at offset 12 holds the layout's COM 2 in its low half and the split's
        // count in its high half.
        EXPECT_EQ(Bytes(archive.Bytes().begin() + 12, archive.Bytes().begin() + 16), Word(2 | count << 16));

        LCD_INFO loaded;
        ComSplit loadedSplit;
        LayoutArchive load(archive.Bytes());
        ASSERT_TRUE(loaded.Load(load, loadedSplit)) << count;
        EXPECT_EQ(loadedSplit.count, count);
        EXPECT_EQ(loadedSplit.width, ComIndexWidth(count));
        EXPECT_EQ(loaded.layout.com, 2u);
        LcdCanvas canvas;
        canvas.Fill(loaded, loadedSplit);
        EXPECT_EQ(canvas.Cells(), SmallCanvas().Cells()) << count;
    }
}

// Builds the fixed 28 bytes before the element count, so a case can go wrong in the COM field or
// in whatever follows.
Bytes HeaderWithCount(std::uint32_t comField, Bytes countBytes)
{
    Bytes bytes;
    for (std::uint32_t field : {10u, 2u, 0u, comField, 4u, 4u, 0u})
        AppendBytes(bytes, Word(field));
    AppendBytes(bytes, countBytes);
    return bytes;
}

TEST(LcdFile, RefusesBadFiles)
{
    // In the first case 0xFFFF announces a 32-bit count, and 0x00020001 is one more than 256 * 512
    // = 131072.
    const Bytes cases[] = {
        HeaderWithCount(0, {0xFF, 0xFF, 0x01, 0x00, 0x02, 0x00}),      // 131073 elements: above 256 x 2^9
        HeaderWithCount(0, {0x10, 0x00}),                               // 16 elements, no data
        HeaderWithCount(2 << 16, {0x00, 0x00}),                         // a COM count of 2
        HeaderWithCount(257 << 16, {0x00, 0x00}),                       // and of 257
        HeaderWithCount(0, {0x01, 0x00, 0x02, 0x00}),                   // an object tag never written
        HeaderWithCount(0, {0x01, 0x00, 0x01, 0x80, 0x00, 0x00}),       // a class never named
        Bytes(20, 0),                                                   // a cut layout block
    };
    for (const Bytes& bytes : cases) {
        LCD_INFO info;
        ComSplit split;
        LayoutArchive load(bytes);
        EXPECT_FALSE(info.Load(load, split));
        // A refused file must leave the split at its default.
        EXPECT_EQ(split.count, 32u);
    }
    // A dot list longer than the file.
    Bytes longList = HeaderWithCount(0, {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x0B, 0x00});
    // The list claims 0x10 = 16 dots, and the data ends right there.
    AppendBytes(longList, Bytes{'C', 'D', 'W', 'o', 'r', 'd', 'A', 'r', 'r', 'a', 'y', 0x10, 0x00});
    LCD_INFO info;
    ComSplit split;
    LayoutArchive load(longList);
    EXPECT_FALSE(info.Load(load, split));
}

TEST(LcdFile, PairsTheSplitCannotHoldAreSkipped)
{
    // COM count 20 with width 5: the element of SEG 0/COM 25 stands for no pair.
    LCD_INFO info;
    ComSplit wide;
    // Setting 32 gives width 6 and so forces the count into the file, where it can be patched
    // below.
    wide.SetCount(32);
    info.Make(25).push_back(7);
    info.Make(1).push_back(8);
    LayoutArchive archive;
    info.Store(archive, wide);
    Bytes bytes = archive.Bytes();
    // Offset 14 is the low byte of the COM field's upper half.
    bytes[14] = 20; // the stored count becomes 20
    LCD_INFO loaded;
    ComSplit split;
    LayoutArchive load(bytes);
    // A pair out of range costs only that element; the file still loads.
    ASSERT_TRUE(loaded.Load(load, split));
    EXPECT_EQ(split.count, 20u);
    EXPECT_EQ(loaded.At(25), nullptr);
    ASSERT_NE(loaded.At(1), nullptr);
}

TEST(LcdFile, ResplittingKeepsPairsAndDropsHighComs)
{
    LCD_INFO info;
    ComSplit from;
    from.SetCount(64);
    // The index goes from 3 * 128 + 5 = 389 with width 7 to 3 * 32 + 5 = 101 with width 5.
    info.Make(from.Index(3, 5)).push_back(1);
    // COM 40 has no place among 32. Put into the narrower index unchecked, 4 * 32 + 40 = 168 would
    // pass for SEG 5/COM 8.
    info.Make(from.Index(4, 40)).push_back(2);
    const ComSplit to;
    info.Resplit(from, to);
    ASSERT_NE(info.At(to.Index(3, 5)), nullptr);
    EXPECT_EQ(*info.At(to.Index(3, 5)), DotList{1});
    for (std::uint32_t index = 0; index < info.elements.size(); ++index)
        EXPECT_TRUE(index == to.Index(3, 5) || !info.At(index));
}

TEST(BitmapSetFile, APictureOf16x2SavesIn32820Bytes)
{
    auto read = ReadMonoPicture(testing::FixtureBytes("mono16x2.bmp"));
    ASSERT_TRUE(std::holds_alternative<MonoPicture>(read));
    MonoPicture picture = std::get<MonoPicture>(read);
    BMP_INFO info;
    // 8 bytes: two rows at the 4-byte stride, though the bitmap in memory uses only 2 bytes a row.
    info.byteSize = picture.byteSize;
    info.elements.resize(kMinBitmapElements);
    const LcdLayoutFields layout{16, 2, 0, 0, 2, 2};
    LayoutArchive archive;
    info.Store(archive, layout, ComSplit{}, picture.bitmap);
    EXPECT_EQ(archive.Bytes().size(), 32820u);
    // The background's rows: 2 bytes each, then the tail of the 4-byte stride zeroed.
    EXPECT_EQ(Bytes(archive.Bytes().begin() + 36, archive.Bytes().begin() + 44),
              (Bytes{0x07, 0x7F, 0xFF, 0xFF, 0, 0, 0, 0}));
}

TEST(BitmapSetFile, RoundTrip)
{
    MonoBitmap background(20, 5);
    background.SetDark(1, 1, true);
    MonoBitmap segment(20, 5);
    segment.SetDark(12, 1, true);
    BMP_INFO info;
    // 20 pixels fit a 4-byte stride, times 5 rows.
    info.byteSize = 4 * 5;
    info.elements.resize(kMinBitmapElements);
    const ComSplit split;
    // One filled element, SEG 2/COM 3 at index 67, among otherwise empty ones; it must come back
    // at the same index.
    info.elements[split.Index(2, 3)] = segment;
    const LcdLayoutFields layout{20, 5, 2, 3, 2, 3};
    LayoutArchive archive;
    info.Store(archive, layout, split, background);

    BMP_INFO loaded;
    LcdLayoutFields loadedLayout;
    ComSplit loadedSplit;
    MonoBitmap loadedBackground;
    LayoutArchive load(archive.Bytes());
    ASSERT_TRUE(loaded.Load(load, loadedLayout, loadedSplit, loadedBackground));
    EXPECT_EQ(loadedBackground, background);
    ASSERT_NE(loaded.At(split.Index(2, 3)), nullptr);
    EXPECT_EQ(*loaded.At(split.Index(2, 3)), segment);
    EXPECT_EQ(loadedLayout.simZoom, 3u);
    EXPECT_EQ(loaded.elements.size(), kMinBitmapElements);

    // Cut anywhere, the set is refused.
    for (size_t size : {size_t(30), size_t(60), archive.Bytes().size() - 30}) {
        // The shortest cut, 30 bytes, ends before the background, which starts at offset 36.
        LayoutArchive cut(Bytes(archive.Bytes().begin(), archive.Bytes().begin() + static_cast<long>(size)));
        EXPECT_FALSE(loaded.Load(cut, loadedLayout, loadedSplit, loadedBackground)) << size;
    }
}

TEST(BitmapSetFile, TakesOnlyMonochromeSets)
{
    BMP_INFO info;
    info.byteSize = 8;
    // Store writes the depth as given, so the refusal has to come from Load.
    info.bitsPerPixel = 4;
    LayoutArchive archive;
    info.Store(archive, {16, 2, 0, 0, 2, 2}, ComSplit{}, MonoBitmap(16, 2));
    LcdLayoutFields layout;
    ComSplit split;
    MonoBitmap background;
    LayoutArchive load(archive.Bytes());
    EXPECT_FALSE(BMP_INFO().Load(load, layout, split, background));
}

} // namespace
} // namespace views
