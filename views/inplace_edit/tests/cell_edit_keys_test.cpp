/*
 * Checks the key and text rules of the edit box as plain functions, with tables of cases and no
 * window.
 */
#include "inplace_edit/cell_edit_keys.h"
#include "line_views/virtual_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace views {
namespace {

TEST(CellEditKeysTest, TheOpeningKeyIsTypedUnlessItIsNoCharacter)
{
    // The blank and kVkDown are the two ends of the excluded range; kVkPrior and kVkHome lie
    // inside it.
    for (int key : {kNoInitialKey, int{kVkTab}, int{kVkReturn}, int{' '}, int{kVkPrior}, int{kVkHome}, int{kVkDown}})
        EXPECT_FALSE(IsInitialKeyTyped(key)) << key;
    for (int key : {int{'A'}, int{'0'}, int{'x'}, int{'-'}})
        EXPECT_TRUE(IsInitialKeyTyped(key)) << key;
}

TEST(CellEditKeysTest, PageKeysAlwaysEndArrowsByTheOptionsAndWithoutExitOnlyCtrlEnds)
{
    struct Case {
        int key, options;
        bool exit, ctrl, ends;
    };
    // Down ends without exit only because Ctrl is held, the Up/Down option does nothing for Left,
    // and Home edits even with both options, exit and Ctrl set.
    const Case cases[] = {
        {kVkNext, 0, true, false, true},
        {kVkPrior, 0, true, false, true},
        {kVkNext, 0, false, false, false},
        {kVkNext, 0, false, true, true},
        {kVkUp, 0, true, false, false},
        {kVkUp, kEditUpDownEnds, true, false, true},
        {kVkDown, kEditUpDownEnds, false, true, true},
        {kVkLeft, kEditUpDownEnds, true, false, false},
        {kVkRight, kEditLeftRightEnds, true, false, true},
        {kVkHome, kEditLeftRightEnds | kEditUpDownEnds, true, true, false},
        {int{'A'}, kEditLeftRightEnds, true, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyEndsEdit(c.key, c.options, c.exit, c.ctrl), c.ends) << c.key << " options " << c.options;
}

TEST(CellEditKeysTest, ANameEndsAtItsFirstLineEnd)
{
    using namespace std::string_literals;
    // The s suffix keeps all three characters of "A\0B"; a plain literal would stop at the NUL and
    // test nothing. A leading line end leaves an empty name.
    const std::pair<std::string, std::string> cases[] = {
        {"A\r\nB", "A"}, {"A\nB", "A"}, {"AB\rC", "AB"}, {"A\0B"s, "A"}, {"\nA", ""}, {"plain", "plain"},
    };
    for (const auto& [text, first] : cases)
        EXPECT_EQ(FirstLineOf(text), first) << text;
}

} // namespace
} // namespace views
