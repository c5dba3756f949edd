/*
 * Checks how menu texts are split at the tab, measured and searched for the mnemonic behind a
 * typed character.
 */
#include "ide_core/menu_items.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(MenuItemsTest, PartsAndSizes)
{
    EXPECT_EQ(SplitMenuText("&Build\tF7").text, "&Build");
    EXPECT_EQ(SplitMenuText("&Build\tF7").accel, "F7");
    EXPECT_EQ(SplitMenuText("Fill R&AM").accel, "");
    EXPECT_EQ(MeasuredMenuText("a&&b"), "a&b");
    // Width is 100 + 60 + 42 = 202. Text heights 13 and 8 both give the minimum of 20, while 20
    // gives 26.
    EXPECT_EQ(MeasureMenuItem(false, 13, 100, 60), (MenuItemSize{202, 20}));
    EXPECT_EQ(MeasureMenuItem(true, 13, 100, 60), (MenuItemSize{42, 8}));
    EXPECT_EQ(MeasureMenuItem(false, 8, 100, 300), (MenuItemSize{442, 20}));
    EXPECT_EQ(MenuItemHeight(20), 26);
}

TEST(MenuItemsTest, TheMnemonicOfATypedCharacter)
{
    const std::vector<std::string> items{"a&&b", "&Go\tF5", "Step O&ut\tShift+F11", "", "x&"};
    struct Case {
        char32_t typed;
        std::optional<int> item;
    };
    // The "&&" in the first item is a literal ampersand, so b finds nothing, and neither does the
    // & that ends "x&".
    const Case cases[] = {{U'b', std::nullopt}, {U'g', 1}, {U'G', 1}, {U'u', 2}, {U'x', std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(FindMenuMnemonic(items, c.typed), c.item) << static_cast<char>(c.typed);
}

} // namespace
} // namespace shell
