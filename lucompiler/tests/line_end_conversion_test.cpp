#include "output/line_end_conversion.h"

#include "line_end_lane_kinds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace lubrik {
namespace {

template <class Lanes>
class LuLineEndConversion : public ::testing::Test {};

TYPED_TEST_SUITE(LuLineEndConversion, LineEndLaneKinds);

// One byte at a time, as the file must store it.
std::string Stored(const std::string& text, char byteBefore)
{
    std::string stored;
    for (const char byte : text) {
        if (byte == '\n' && (stored.empty() ? byteBefore : stored.back()) != '\r')
            stored += '\r';
        stored += byte;
    }
    return stored;
}

// Texts of every length over a few blocks, made of LF, CR and other bytes
// in changing mixes, so that line ends, CR LF pairs and runs of LF fall on
// every place of a block and across its edges, after a CR or another byte.
// `room` is the room the converter asks for a text of a size.
template <typename Convert> void ExpectEveryLoneLfGainsACr(Convert convert, size_t (*room)(size_t))
{
    uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245 + 12345;
        return (seed >> 16) % 8;
    };
    for (size_t length = 0; length <= 70; ++length)
        for (int variant = 0; variant < 40; ++variant) {
            std::string text;
            for (size_t i = 0; i < length; ++i) {
                const uint32_t pick = next();
                text += pick < 2 ? '\n' : pick == 2 ? '\r' : static_cast<char>('a' + pick);
            }
            for (const char byteBefore : {'\r', 'x'}) {
                std::vector<char> out(room(text.size()));
                const size_t size = convert(text, byteBefore, out.data());
                ASSERT_EQ(std::string(out.data(), size), Stored(text, byteBefore))
                    << ::testing::PrintToString(text) << " after " << static_cast<int>(byteBefore);
            }
        }
}

TYPED_TEST(LuLineEndConversion, GivesEveryLoneLfACrWhereverItFalls)
{
    ExpectEveryLoneLfGainsACr(ConvertLineEndsBlockwise<TypeParam>, ConvertedRoom<TypeParam>);
}

TEST(LuLineEndConversionByShuffles, GivesEveryLoneLfACrWhereverItFalls)
{
    if (!ShufflesBytes())
        GTEST_SKIP() << "no byte shuffles on this processor";
    ExpectEveryLoneLfGainsACr(ConvertLineEndsShuffled, ConvertedRoom<>);
}

} // namespace
} // namespace lubrik
