#include "lu_debug_info/lu_breakpoint_map.h"

#include <gtest/gtest.h>

#include <vector>

namespace debugger {
namespace {

// Walks the map once, to the 0 answer, as the editor does when it draws.
std::vector<std::uint32_t> Walk(LuBreakpointMap& map)
{
    std::vector<std::uint32_t> lines;
    LuBreakpointPosition position;
    while (map.Next(position))
        lines.push_back(position.line);
    return lines;
}

TEST(LuBreakpointMap, ToggleRecordsThenRemovesAndZeroesTheSlot)
{
    LuBreakpointMap map;
    int slot = 4;
    EXPECT_TRUE(map.Toggle(120, 2, 4, slot));
    EXPECT_EQ(slot, 4);
    EXPECT_EQ(map.SlotOf(120), 4);
    EXPECT_EQ(map.SlotOf(121), 0);
    EXPECT_FALSE(map.Toggle(120, 9, 9, slot));
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(map.SlotOf(120), 0);
    EXPECT_TRUE(Walk(map).empty());
}

TEST(LuBreakpointMap, NextWalksInAsmLineOrderAndStartsAgain)
{
    LuBreakpointMap map;
    LuBreakpointPosition position;
    EXPECT_FALSE(map.Next(position));
    EXPECT_FALSE(map.Next(position));

    int slot = 1;
    map.Toggle(300, 30, 3, slot);
    map.Toggle(100, 10, 1, slot);
    map.Toggle(200, 20, 2, slot);
    ASSERT_TRUE(map.Next(position));
    EXPECT_EQ(position.column, 10u);
    EXPECT_EQ(position.line, 1u);
    // A change in the middle of a walk: the walk goes on behind the last one given.
    map.Toggle(150, 15, 9, slot);
    map.Toggle(100, 0, 0, slot);
    EXPECT_EQ(Walk(map), (std::vector<std::uint32_t>{9, 2, 3}));
    EXPECT_EQ(Walk(map), (std::vector<std::uint32_t>{9, 2, 3}));

    // Cleared in the middle of a walk: the next walk starts at the first.
    ASSERT_TRUE(map.Next(position));
    map.Clear();
    map.Toggle(500, 5, 5, slot);
    map.Toggle(50, 1, 6, slot);
    EXPECT_EQ(Walk(map), (std::vector<std::uint32_t>{6, 5}));
}

} // namespace
} // namespace debugger
