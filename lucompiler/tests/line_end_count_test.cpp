#include "output/line_end_count.h"

#include <gtest/gtest.h>

#include <string>

namespace lubrik {
namespace {

long Count(const std::string& text)
{
    return CountLineEnds(text.data(), text.data() + text.size());
}

// Lengths around a word and around a run of 255 words, texts made only of
// line ends (every lane full for more than a run), and every other byte
// value next to line ends (none may be taken for one).
TEST(LuLineEndCount, CountsEveryLineEndAndNothingElse)
{
    std::string everyOtherByte;
    for (int byte = 0; byte < 256; ++byte)
        if (byte != '\n')
            everyOtherByte += {static_cast<char>(byte), '\n', static_cast<char>(byte)};
    const struct {
        std::string text;
        long lineEnds;
    } cases[] = {
        {"", 0},
        {"\n", 1},
        {"A\nB\r\nC", 2},
        {"1234567\n", 1},
        {"12345678\n", 1},
        {std::string(2039, '\n'), 2039},
        {std::string(2040, '\n'), 2040},
        {std::string(2041, '\n'), 2041},
        {std::string(5000, '\n'), 5000},
        {std::string(4096, 'x') + "\n", 1},
        {everyOtherByte, 255},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(Count(testCase.text), testCase.lineEnds) << testCase.text.size() << " bytes";
}

// A text read in whole words up to where its memory ends: line ends past
// the text's end are no part of it, wherever the text ends in a word and
// whether or not a whole word can be read there.
TEST(LuLineEndCount, CountsOnlyTheTextWhereMoreMayBeRead)
{
    const std::string memory = "A\nB\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n";
    const char* const begin = memory.data();
    const struct {
        size_t end;
        size_t readable;
        long lineEnds;
    } cases[] = {
        {0, 8, 0}, {1, 8, 0}, {2, 2, 1}, {2, 8, 1}, {3, 16, 1}, {4, 4, 2},
        {7, 8, 5}, {8, 8, 6}, {9, 16, 7}, {9, 9, 7}, {15, 16, 13}, {15, 15, 13},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountLineEndsWithin(begin, begin + c.end, begin + c.readable), c.lineEnds) << c.end << " " << c.readable;
}

} // namespace
} // namespace lubrik
