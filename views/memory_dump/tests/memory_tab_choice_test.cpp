// The Memory tab that shows an address: the current one first, then the
// nearest before it, then the first after it.
#include "memory_dump/memory_tab_choice.h"

#include <gtest/gtest.h>

namespace views {
namespace {

TEST(MemoryTabChoiceTest, TheCurrentTabThenTheLastBeforeThenTheFirstAfter)
{
    struct Case {
        std::vector<std::int32_t> answers;
        int current;
        int chosen;
    };
    const Case cases[] = {
        {{5, 5, -1}, 1, 1},   {{5, 5, -1}, 2, 1},  {{5, -1, 7}, 1, 0}, {{-1, -1, 7}, 0, 2},
        {{-1, 3, 7}, 0, 1},   {{-1, -1, -1}, 1, -1}, {{}, 0, -1},      {{0, -1, -1}, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseMemoryTab(c.answers, c.current), c.chosen) << ::testing::PrintToString(c.answers) << c.current;
}

} // namespace
} // namespace views
