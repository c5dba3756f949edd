/*
 * Checks how byte offsets in a line map to display columns, where tabs and wide characters make
 * the two differ. DisplayColumnOf goes from byte to column and ByteColumnAt goes back, with a Snap
 * to pick an end when the column falls inside a character. DisplayWidth and ExpandLine are checked
 * for the width of whole lines and for the cells they are painted from.
 */
#include "editor/display_columns.h"

#include <gtest/gtest.h>

namespace editor {
namespace {

constexpr TextEncoding k936 = TextEncoding::CodePage936;
constexpr TextEncoding kUtf8 = TextEncoding::Utf8;

TEST(DisplayColumnsTest, TabsAndDoubleByteCharactersWiden)
{
    // "a", tab to 8, a double-byte character at 8-9, "b" at 10.
    const std::string text = "a\t\xD6\xD0" "b";
    struct Case {
        int byte;
        int display;
    };
    // The text has five bytes and ends at column 11. Byte 7 lies two past the end and gives 11 + 2
    // = 13, so offsets beyond the text count one column each.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 8}, Case{4, 10}, Case{5, 11}, Case{7, 13}})
        EXPECT_EQ(DisplayColumnOf(text, c.byte, 8, k936), c.display) << c.byte;
    // With tabs of 4 the pair takes columns 4-5 and "b" column 6, hence 7.
    EXPECT_EQ(DisplayWidth(text, 4, k936), 7);
    EXPECT_EQ(DisplayWidth("\xD6", 8, k936), 1); // a lone lead byte
}

TEST(DisplayColumnsTest, WidthOfALine)
{
    struct Case {
        const char* text;
        TextEncoding encoding;
        int tabSize;
        int width;
    };
    const Case cases[] = {
        {"", k936, 8, 0},
        {"\tx", k936, 8, 9},
        {"ab\tx", k936, 4, 5},
        {"\xB0\xA1z", k936, 8, 3}, // a double-byte character is two columns
        {"a\xB0", k936, 8, 2},     // a lead byte without its trail is one
        {"  \t//}}VARLO_END", k936, 8, 21},
        {"gr\xC3\xBC\xC3\x9F\xE4\xB8\xAD", kUtf8, 8, 6}, // "ü" and "ß" one column, a CJK character two
        {"\xC3", kUtf8, 8, 1},     // a cut-off sequence: one column a byte
    };
    for (const Case& c : cases)
        EXPECT_EQ(DisplayWidth(c.text, c.tabSize, c.encoding), c.width) << c.text;
}

TEST(DisplayColumnsTest, Utf8CharactersTakeTheirWidth)
{
    // "g", "ü" one column, "中" two, "x".
    const std::string text = "g\xC3\xBC\xE4\xB8\xADx";
    struct Case {
        int byte;
        int display;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{3, 2}, Case{6, 4}, Case{7, 5}})
        EXPECT_EQ(DisplayColumnOf(text, c.byte, 8, kUtf8), c.display) << c.byte;
    // The CJK character covers columns 2-3 and bytes 3-5, so column 3 is its second half.
    EXPECT_EQ(ByteColumnAt(text, 3, 8, kUtf8, Snap::Left), 3);
    EXPECT_EQ(ByteColumnAt(text, 3, 8, kUtf8, Snap::Right), 6);
    // Column 2 is the character's own start, so snapping right must not move on to byte 6.
    EXPECT_EQ(ByteColumnAt(text, 2, 8, kUtf8, Snap::Right), 3);
}

TEST(DisplayColumnsTest, ColumnsInsideACharacterSnapToOneOfItsEnds)
{
    const std::string text = "a\t\xD6\xD0" "b";
    struct Case {
        int display;
        Snap snap;
        int byte;
    };
    // The tab covers columns 1-7, and column 40 is held at the text's end, byte 5.
    const Case cases[] = {
        {0, Snap::Left, 0},  {3, Snap::Left, 1},  {3, Snap::Right, 2}, {8, Snap::Right, 2},
        {9, Snap::Left, 2},  {9, Snap::Right, 4}, {10, Snap::Left, 4}, {40, Snap::Left, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ByteColumnAt(text, c.display, 8, k936, c.snap), c.byte) << c.display;
}

TEST(DisplayColumnsTest, AnExpandedLineHasItsTabsAsSpacesAndOneMore)
{
    EXPECT_EQ(ExpandLine("ab\tc", 4, k936).cells, "ab  c ");
    EXPECT_EQ(ExpandLine("", 8, k936).cells, " ");
    const ExpandedLine pair = ExpandLine("\xD6\xD0\tx", 4, k936);
    EXPECT_EQ(pair.cells, "\xD6\xD0  x ");
    EXPECT_EQ(pair.characters, (std::vector<CellCharacter>{{0, 2, "\xD6\xD0"}}));
    const ExpandedLine utf8 = ExpandLine("\xC3\xBC\t\xE4\xB8\xAD", 4, kUtf8);
    // Under UTF-8 a cell holds \x80 for each column of a non-ASCII character; the real bytes stand
    // in the characters list.
    EXPECT_EQ(utf8.cells, "\x80   \x80\x80 ");
    EXPECT_EQ(utf8.characters, (std::vector<CellCharacter>{{0, 1, "\xC3\xBC"}, {4, 2, "\xE4\xB8\xAD"}}));
}

} // namespace
} // namespace editor
