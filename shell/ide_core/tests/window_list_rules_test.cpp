/*
 * Checks which buttons a selection count enables, and in what order the selected windows are asked
 * to close.
 */
#include "ide_core/window_list_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace shell {
namespace {

TEST(WindowListRulesTest, ButtonsFollowTheSelectionCount)
{
    EXPECT_EQ(WindowListButtonStates(0), (WindowListButtons{false, false, false, false, false}));
    // The first button needs exactly one selected window, the last at least two, and the middle
    // three at least one.
    EXPECT_EQ(WindowListButtonStates(1), (WindowListButtons{true, true, true, true, false}));
    EXPECT_EQ(WindowListButtonStates(2), (WindowListButtons{false, true, true, true, true}));
    EXPECT_EQ(WindowListButtonStates(5), (WindowListButtons{false, true, true, true, true}));
}

TEST(WindowListRulesTest, ClosingWalksBackwardsAndStopsAtAWindowThatStays)
{
    const int selected[] = {0, 1, 2};
    std::vector<int> asked;
    const int closed = CloseSelectedWindows(selected, [&](int entry) {
        asked.push_back(entry);
        return entry != 1;
    });
    // Entry 2 closes and entry 1 refuses, so entry 0 is not asked.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(asked, (std::vector<int>{2, 1}));
}

} // namespace
} // namespace shell
