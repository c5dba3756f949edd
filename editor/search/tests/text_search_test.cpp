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
        EXPECT_EQ(FindInLine(c.line, c.what, 0, static_cast<int>(c.line.size()), c.options,
                             TextEncoding::CodePage936),
                  c.column)
            << c.line << " / " << c.what;
}

TEST(TextSearchTest, MatchesStartOnCharactersOfTheEncoding)
{
    // After a three-byte UTF-8 character: as code page 936 its last byte
    // would lead a pair with the "x" behind it.
    const std::string line = "\xE4\xB8\xADx";
    EXPECT_EQ(FindInLine(line, "x", 0, 4, {}, TextEncoding::Utf8), 3);
    EXPECT_EQ(FindInLine(line, "x", 0, 4, {}, TextEncoding::CodePage936), std::nullopt);
    EXPECT_EQ(FindInLine("\xC3\xBC\xC3\x9F", "\xC3\x9F", 0, 4, {}, TextEncoding::Utf8), 2);
}

// Every match once, from any caret: on the stop line the search comes back
// to the stop column after the wrap (before, on and after a match there).
TEST(TextSearchTest, SearchesFromMidLineFindEachMatchOnce)
{
    using Found = std::vector<TextPosition>;
    struct Case {
        std::string text;
        TextPosition caret;
        bool down;
        Found found;
    };
    const std::string one = "foo foo";
    const std::string three = "foo a\r\nb foo c foo\r\nfoo";
    const Case cases[] = {
        {one, {0, 0}, true, {{0, 0}, {0, 4}}},
        {one, {0, 3}, true, {{0, 4}, {0, 0}}},  // between the two
        {one, {0, 4}, true, {{0, 4}, {0, 0}}},  // at the start of one
        {one, {0, 5}, true, {{0, 0}, {0, 4}}},  // inside one
        {one, {0, 7}, true, {{0, 0}, {0, 4}}},
        {one, {0, 0}, false, {{0, 4}, {0, 0}}},
        {one, {0, 3}, false, {{0, 4}, {0, 0}}},
        {one, {0, 7}, false, {{0, 0}, {0, 4}}},
        {three, {1, 5}, true, {{1, 8}, {2, 0}, {0, 0}, {1, 2}}},
        {three, {1, 9}, true, {{2, 0}, {0, 0}, {1, 2}, {1, 8}}},
        {three, {1, 5}, false, {{0, 0}, {2, 0}, {1, 8}, {1, 2}}},
        {three, {1, 11}, false, {{1, 2}, {0, 0}, {2, 0}, {1, 8}}},
    };
    for (const Case& c : cases) {
        testing::Viewing v(c.text);
        TextSearch search;
        const SearchOptions options{false, false, c.down};
        TextPosition caret = c.caret;
        Found found;
        while (const auto match = search.FindNext(v.document, caret, "foo", options)) {
            found.push_back(match->start);
            caret = match->end;
            ASSERT_LT(found.size(), 10u);
        }
        EXPECT_EQ(found, c.found) << c.text << " from " << c.caret << (c.down ? " down" : " up");
        EXPECT_FALSE(search.Active());
    }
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
    EXPECT_EQ(search.FindNext(v.document, {1, 1}, "x", up), (TextRange{{0, 2}, {0, 3}}))
        << "the match the caret stood behind, last";
    EXPECT_EQ(search.FindNext(v.document, {0, 3}, "x", up), std::nullopt);
}

TEST(TextSearchTest, ReplaceAllPlacesFollowTheReplacementsBeforeThem)
{
    testing::Viewing v("Foo foo FOO\r\nfoo");
    EXPECT_EQ(ReplaceAllPlaces(v.document, {0, 0}, "foo", "12345", {}),
              (std::vector<TextPosition>{{0, 0}, {0, 6}, {0, 12}, {1, 0}}));
    EXPECT_TRUE(ReplaceAllPlaces(v.document, {0, 0}, "zz", "1", {}).empty());
}

TEST(TextSearchTest, ReplaceAllFromMidLineCoversTheStopLineAndMovesItsStop)
{
    struct Case {
        TextPosition from;
        std::string replacement;
        std::vector<TextPosition> places;
    };
    const Case cases[] = {
        {{0, 3}, "bar", {{0, 4}, {0, 0}}},
        {{0, 5}, "x", {{0, 0}, {0, 2}}},
        // The first replacement lies before the stop column and moves it on.
        {{0, 5}, "foofoo", {{0, 0}, {0, 7}}},
    };
    for (const Case& c : cases) {
        testing::Viewing v("foo foo");
        EXPECT_EQ(ReplaceAllPlaces(v.document, c.from, "foo", c.replacement, {}), c.places) << c.replacement;
    }
}

} // namespace
} // namespace editor
