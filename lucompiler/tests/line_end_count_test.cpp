#include "output/line_end_count.h"

#include "line_end_lane_kinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace lubrik {
namespace {

template <class Lanes>
class LuLineEndCount : public ::testing::Test {};

TYPED_TEST_SUITE(LuLineEndCount, LineEndLaneKinds);

// Lengths around a block and around runs of 254 and 255 blocks of either
// kind, texts made only of line ends (every lane full for more than a run),
// and every other byte value next to line ends (none may be taken for one).
TYPED_TEST(LuLineEndCount, CountsEveryLineEndAndNothingElse)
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
        {"123456789abcdef\n", 1},
        {"123456789abcdefg\n", 1},
        {std::string(2039, '\n'), 2039},
        {std::string(2040, '\n'), 2040},
        {std::string(2041, '\n'), 2041},
        {std::string(4064, '\n'), 4064},
        {std::string(4065, '\n'), 4065},
        {std::string(4079, '\n'), 4079},
        {std::string(4080, '\n'), 4080},
        {std::string(4081, '\n'), 4081},
        {std::string(9000, '\n'), 9000},
        {std::string(4096, 'x') + "\n", 1},
        {everyOtherByte, 255},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountLineEnds<TypeParam>(c.text.data(), c.text.data() + c.text.size()), c.lineEnds)
            << c.text.size() << " bytes";
}

// A writer asks about the few bytes written since its last question: every
// start and end within a few blocks, with line ends past the end that are no
// part of the text, whether or not a whole block can be read there.
TYPED_TEST(LuLineEndCount, CountsOnlyTheAskedBytesWhereMoreMayBeRead)
{
    std::string memory(80, '\n');
    for (size_t i = 0; i < 48; ++i)
        if (i % 3 != 0)
            memory[i] = static_cast<char>('a' + i % 26);
    const char* const base = memory.data();
    for (size_t begin = 0; begin <= 40; ++begin)
        for (size_t end = begin; end <= memory.size(); ++end)
            for (size_t readable = end; readable <= memory.size(); ++readable) {
                const long expected = std::count(base + begin, base + end, '\n');
                ASSERT_EQ(CountLineEndsWithin<TypeParam>(base + begin, base + end, base + readable), expected)
                    << begin << " " << end << " " << readable;
            }
}

} // namespace
} // namespace lubrik
