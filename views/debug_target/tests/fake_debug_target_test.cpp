/*
 * Walks one 8-bit cell through a write, a run start and a busy refusal, each step building on the
 * state left before.
 */
#include "debug_target/fake_debug_target.h"

#include <gtest/gtest.h>

namespace views {
namespace {

TEST(FakeDebugTargetTest, MarksCompareWithTheRunStartAndBusyRefusesWrites)
{
    FakeDebugTarget target;
    target.SetCell(0x10, 8, 5);
    // 0x0008 in the high half is the width of 8 bits, 0x0001 in the low half the unchanged mark.
    EXPECT_EQ(target.ReadTargetValue(0x10).attribute, 0x00080001u);
    EXPECT_TRUE(target.WriteTargetValue(0x10, 6));
    EXPECT_TRUE(target.ReadTargetValue(0x10).Changed());
    target.BeginRun();
    EXPECT_FALSE(target.ReadTargetValue(0x10).Changed());
    EXPECT_EQ(target.ReadTargetValue(0x10).Width(), 8);

    target.SetBusy(true);
    EXPECT_FALSE(target.WriteTargetValue(0x10, 7));
    EXPECT_EQ(target.ReadTargetValue(0x10).value, 6u);
    EXPECT_FALSE(target.WriteTargetValue(0x99, 1));
    EXPECT_EQ(target.ReadTargetValue(0x99).attribute, 0u);
    EXPECT_EQ(target.Writes().size(), 1u);
}

} // namespace
} // namespace views
