/*
 * Checks the order, the limit and the case-blind matching of the history, and the forms of the
 * address label.
 */
#include "bars/address_history.h"

#include <gtest/gtest.h>

#include <string>

namespace views {
namespace {

TEST(AddressHistoryTest, KeepsTheSixteenNewestTextsFirstAndEachOnce)
{
    AddressHistory history;
    for (int i = 1; i <= 17; ++i)
        EXPECT_TRUE(history.Add("L" + std::to_string(i)));
    ASSERT_EQ(history.Entries().size(), 16u);
    EXPECT_EQ(history.Entries().front(), "L17");
    EXPECT_EQ(history.Entries().back(), "L2");
    // L5 is still among L2 to L17, so the lower-case spelling is refused and the order stays.
    EXPECT_FALSE(history.Add("l5"));
    EXPECT_EQ(history.Entries().front(), "L17");
    EXPECT_EQ(history.Entries().size(), 16u);
}

TEST(AddressHistoryTest, TheLabelShowsFourDigitsOrQuestionMarks)
{
    EXPECT_EQ(ShownAddressLabel(kUnknownAddress), "????");
    EXPECT_EQ(ShownAddressLabel(0x1A), "001A");
    EXPECT_EQ(ShownAddressLabel(0x2FFFF), "2FFFF");
}

} // namespace
} // namespace views
