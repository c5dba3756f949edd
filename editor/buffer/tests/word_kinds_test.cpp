#include "editor/word_kinds.h"

#include "editor/text_encoding.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using namespace editor;

constexpr TextEncoding k936 = TextEncoding::CodePage936;
constexpr TextEncoding kUtf8 = TextEncoding::Utf8;

TEST(WordKindsTest, WordStarts)
{
    struct Case {
        const char* text;
        TextEncoding encoding;
        int column;
        int previous;
        int next;
    };
    const Case cases[] = {
        {"mov a, #12", k936, 4, 0, 5},
        {"mov a, #12", k936, 5, 4, 7},
        {"mov a, #12", k936, 7, 5, 10}, // "#12" is one word, then the line end
        {"  ld x", k936, 0, 0, 2},
        {"a\xB0\xA1\xB0\xA1 b", k936, 1, 0, 6}, // a run of double-byte characters is one word
        {"x\xB0\x40y", k936, 3, 1, 4},          // the trail byte '@' is part of the character
        {"", k936, 0, 0, 0},
        {"a\xC3\xBC\xC3\x9F b", kUtf8, 1, 0, 6},    // UTF-8 letters beyond ASCII form a word of their own
        {"x\xE4\xB8\xADy", kUtf8, 4, 1, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PreviousWordStart(c.text, c.column, c.encoding), c.previous) << c.text << " @" << c.column;
        EXPECT_EQ(NextWordStart(c.text, c.column, c.encoding), c.next) << c.text << " @" << c.column;
    }
    EXPECT_EQ(FirstWordStart(" \t x"), 3);
    EXPECT_EQ(FirstWordStart("  "), 2);
}

TEST(WordKindsTest, CharactersOfSeveralBytes)
{
    const char text[] = "a\xB0\xA1z\xB0";
    EXPECT_EQ(PreviousCharStart(text, 3, k936), 1);
    EXPECT_EQ(PreviousCharStart(text, 1, k936), 0);
    EXPECT_EQ(KindAt(text, 1, k936), ByteKind::Multibyte);
    EXPECT_EQ(KindAt(text, 4, k936), ByteKind::Other);
    const char utf8[] = "a\xE4\xB8\xADz";
    EXPECT_EQ(PreviousCharStart(utf8, 4, kUtf8), 1);
    EXPECT_EQ(KindAt(utf8, 1, kUtf8), ByteKind::Multibyte);
}

// The character before a column, found from near it, is the one a walk
// from the line's start finds: runs of lead bytes, trail bytes that are
// lead bytes too, cut-off and stray UTF-8 sequences.
TEST(WordKindsTest, ThePreviousCharacterIsTheOneAWalkFromTheStartFinds)
{
    const std::string pieces[] = {"a", "\xB0\xA1", "\xB0\x40", "\xD6", "\xFE\xFE", "\xE4\xB8\xAD", "\xC3\xBC", "\x80", "\xC3", " "};
    std::mt19937 random(9);
    for (int round = 0; round < 200; ++round) {
        std::string text;
        for (int i = 0; i < 12; ++i)
            text += pieces[random() % std::size(pieces)];
        for (TextEncoding encoding : {k936, kUtf8}) {
            int start = 0;
            for (int at = 0; at < static_cast<int>(text.size()); at += CharLengthAt(text, at, encoding)) {
                for (int column = at + 1; column <= at + CharLengthAt(text, at, encoding); ++column)
                    ASSERT_EQ(PreviousCharStart(text, column, encoding), at) << round << " @" << column;
                start = at;
            }
            ASSERT_EQ(PreviousCharStart(text, static_cast<int>(text.size()) + 1, encoding), start);
        }
    }
}

} // namespace
