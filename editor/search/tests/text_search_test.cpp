// Matching in a line and the search that goes round the document once.
#include "editor/text_search.h"

#include "view_fixture.h"

#include <gtest/gtest.h>

namespace editor {
namespace {

TEST(TextSearchTest, MatchingFoldsOnlyAsciiLettersAndKeepsWholeWords)
{
    struct Case {
        std::string line;
        std::string what;
        SearchOptions options;
        std::optional<int> column;
    };
    const SearchOptions plain;
    const SearchOptions exact{true, false, true};
    const SearchOptions word{false, true, true};
    const SearchOptions up{false, false, false};
    const std::vector<Case> cases{
        {"Foo foo", "FOO", plain, 0},
        {"Foo foo", "foo", exact, 4},
        {"\xE9", "\xC9", plain, std::nullopt},   // no folding beyond ASCII
        {"MOVX XMOV MOV", "mov", word, 10},
        {"MOV#1 'MOV' MOV", "MOV", word, 12},    // '#' and quotes belong to words
        {"a_MOV", "MOV", word, 2},               // '_' does not
        {"x x x", "x", up, 4},
        {"\xB0\x41\x41", "A", plain, 2},         // never the second byte of a character
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindInLine(c.line, c.what, 0, static_cast<int>(c.line.size()), c.options), c.column)
            << c.line << " / " << c.what;
}

TEST(TextSearchTest, FindNextGoesRoundOnceAndEndsAtTheStopLine)
{
    testing::Viewing v("a x\r\nb x\r\nc x");
    TextSearch search;
    TextPosition caret{1, 0};
    std::vector<TextRange> found;
    while (const auto match = search.FindNext(v.document, caret, "x", {})) {
        found.push_back(*match);
        caret = match->end;
        ASSERT_LT(found.size(), 10u);
    }
    EXPECT_EQ(found, (std::vector<TextRange>{{{1, 2}, {1, 3}}, {{2, 2}, {2, 3}}, {{0, 2}, {0, 3}}}));
    EXPECT_FALSE(search.Active()) << "the next step starts afresh";
}

TEST(TextSearchTest, UpwardFromAMatchsEndSkipsIt)
{
    testing::Viewing v("x x\r\nx");
    TextSearch search;
    const SearchOptions up{false, false, false};
    EXPECT_EQ(search.FindNext(v.document, {0, 3}, "x", up), (TextRange{{0, 0}, {0, 1}}));
    EXPECT_EQ(search.FindNext(v.document, {0, 1}, "x", up), (TextRange{{1, 0}, {1, 1}})) << "wrapped to the end";
    EXPECT_EQ(search.FindNext(v.document, {1, 1}, "x", up), std::nullopt);
}

TEST(TextSearchTest, ReplaceAllPlacesFollowTheReplacementsBeforeThem)
{
    testing::Viewing v("Foo foo FOO\r\nfoo");
    EXPECT_EQ(ReplaceAllPlaces(v.document, {0, 0}, "foo", 5, {}),
              (std::vector<TextPosition>{{0, 0}, {0, 6}, {0, 12}, {1, 0}}));
    EXPECT_TRUE(ReplaceAllPlaces(v.document, {0, 0}, "zz", 1, {}).empty());
}

} // namespace
} // namespace editor
