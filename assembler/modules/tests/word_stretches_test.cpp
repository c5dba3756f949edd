#include "../word_stretches.h"

#include <gtest/gtest.h>

namespace assembler {
namespace {

// A module may place words over its own: the module file carries each word
// once, with the record of the statement that placed it last.
TEST(WordStretchesTest, EachWordKeepsTheRecordOfTheLastStatementThatPlacedIt)
{
    const CodeRecord a{1, 0, kMarkNone, 0};
    const CodeRecord b{2, 0, kMarkData, 0};
    const struct {
        const char* what;
        std::vector<WordStretch> placed;
        std::vector<WordStretch> last;
    } cases[] = {
        {"apart, out of order", {{20, 30, a}, {0, 10, b}}, {{0, 10, b}, {20, 30, a}}},
        {"inside an earlier one", {{0, 10, a}, {3, 5, b}}, {{0, 3, a}, {3, 5, b}, {5, 10, a}}},
        {"over the ends of two", {{0, 4, a}, {6, 10, a}, {2, 8, b}}, {{0, 2, a}, {2, 8, b}, {8, 10, a}}},
        {"over a whole one", {{3, 5, a}, {0, 10, b}}, {{0, 10, b}}},
        {"neighbours of one record", {{0, 4, a}, {4, 8, a}, {8, 9, b}}, {{0, 8, a}, {8, 9, b}}},
        {"a cut healed by the same record", {{0, 10, a}, {3, 5, b}, {3, 5, a}}, {{0, 10, a}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LastPlacedStretches(c.placed), c.last) << c.what;
}

} // namespace
} // namespace assembler
