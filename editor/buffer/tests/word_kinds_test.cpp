#include "editor/word_kinds.h"

#include <gtest/gtest.h>

namespace {

using namespace editor;

TEST(WordKindsTest, WordStarts)
{
    struct Case {
        const char* text;
        int column;
        int previous;
        int next;
    };
    const Case cases[] = {
        {"mov a, #12", 4, 0, 5},
        {"mov a, #12", 5, 4, 7},
        {"mov a, #12", 7, 5, 10}, // "#12" is one word, then the line end
        {"  ld x", 0, 0, 2},
        {"a\xB0\xA1\xB0\xA1 b", 1, 0, 6}, // a run of double-byte characters is one word
        {"x\xB0\x40y", 3, 1, 4},          // the trail byte '@' is part of the character
        {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PreviousWordStart(c.text, c.column), c.previous) << c.text << " @" << c.column;
        EXPECT_EQ(NextWordStart(c.text, c.column), c.next) << c.text << " @" << c.column;
    }
    EXPECT_EQ(FirstWordStart(" \t x"), 3);
    EXPECT_EQ(FirstWordStart("  "), 2);
}

TEST(WordKindsTest, CharactersOfTwoBytes)
{
    const char text[] = "a\xB0\xA1z\xB0";
    EXPECT_EQ(CharLengthAt(text, 1), 2);
    EXPECT_EQ(CharLengthAt(text, 4), 1); // a lead byte at the end stands alone
    EXPECT_EQ(PreviousCharStart(text, 3), 1);
    EXPECT_EQ(PreviousCharStart(text, 1), 0);
    EXPECT_EQ(KindAt(text, 1), ByteKind::DoubleByte);
    EXPECT_EQ(KindAt(text, 4), ByteKind::Other);
}

} // namespace
