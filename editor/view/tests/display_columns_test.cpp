#include "editor/display_columns.h"

#include <gtest/gtest.h>

namespace editor {
namespace {

TEST(DisplayColumnsTest, TabsAndDoubleByteCharactersWiden)
{
    // "a", tab to 8, a double-byte character at 8-9, "b" at 10.
    const std::string text = "a\t\xD6\xD0" "b";
    struct Case {
        int byte;
        int display;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 8}, Case{4, 10}, Case{5, 11}, Case{7, 13}})
        EXPECT_EQ(DisplayColumnOf(text, c.byte, 8), c.display) << c.byte;
    EXPECT_EQ(DisplayWidth(text, 4), 7);
    EXPECT_EQ(DisplayWidth("\xD6", 8), 1); // a lone lead byte
}

TEST(DisplayColumnsTest, ColumnsInsideACharacterSnapToOneOfItsEnds)
{
    const std::string text = "a\t\xD6\xD0" "b";
    struct Case {
        int display;
        Snap snap;
        int byte;
    };
    const Case cases[] = {
        {0, Snap::Left, 0},  {3, Snap::Left, 1},  {3, Snap::Right, 2}, {8, Snap::Right, 2},
        {9, Snap::Left, 2},  {9, Snap::Right, 4}, {10, Snap::Left, 4}, {40, Snap::Left, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ByteColumnAt(text, c.display, 8, c.snap), c.byte) << c.display;
}

TEST(DisplayColumnsTest, AnExpandedLineHasItsTabsAsSpacesAndOneMore)
{
    EXPECT_EQ(ExpandLine("ab\tc", 4), "ab  c ");
    EXPECT_EQ(ExpandLine("", 8), " ");
    EXPECT_EQ(ExpandLine("\xD6\xD0\tx", 4), "\xD6\xD0  x ");
}

} // namespace
} // namespace editor
