#include "dormant/cell_size_calibration.h"

#include <gtest/gtest.h>

namespace dormant {
namespace {

TEST(CellSizeCalibration, MovesNarrowTheCandidatesUntilOneIsLeft)
{
    CellSizeCalibration calibration(8, 16);
    calibration.CaretMoved(10, 5, true);   // the first position is only remembered
    calibration.CaretMoved(10 + 63, 5, true); // 63: of 6..10 only 7 and 9 divide
    EXPECT_TRUE(calibration.WidthOpen());
    calibration.CaretMoved(10 + 63 + 14, 5, true); // 14: 7 alone
    EXPECT_FALSE(calibration.WidthOpen());
    EXPECT_EQ(calibration.TakeNewWidth(), 7);
    EXPECT_EQ(calibration.TakeNewWidth(), std::nullopt);
    EXPECT_TRUE(calibration.HeightOpen());

    calibration.CaretMoved(500, 5 + 32, true); // the width has ended; 32: of 14..22 only 16, the size it was
    EXPECT_FALSE(calibration.HeightOpen());
    EXPECT_EQ(calibration.TakeNewWidth(), std::nullopt);
    EXPECT_EQ(calibration.TakeNewHeight(), std::nullopt);
}

TEST(CellSizeCalibration, NoCandidateLeftStartsAgainAndUnusablePositionsAreSkipped)
{
    CellSizeCalibration calibration(8, 16);
    calibration.CaretMoved(10, 5, true);
    calibration.CaretMoved(10 + 63, 5, true); // 7, 9
    calibration.CaretMoved(10 + 63 + 11, 5, true); // 11: none; all five again
    EXPECT_TRUE(calibration.WidthOpen());
    calibration.CaretMoved(0, 5, true);        // x below 1
    calibration.CaretMoved(200, 0, true);      // y not above 0
    calibration.CaretMoved(300, 5, false);     // a selection
    calibration.CaretMoved(10 + 63 + 11 + 60, 5, true); // 60: 6, 10
    calibration.CaretMoved(10 + 63 + 11 + 60 + 10, 5, true); // 10: 10 alone
    EXPECT_EQ(calibration.TakeNewWidth(), 10);
}

TEST(CellSizeCalibration, SmallWidthsHaveFewerCandidatesAndTheLineOffsetKeepsItsSign)
{
    CellSizeCalibration calibration(5, 16); // candidates 5, 6, 7
    calibration.CaretMoved(1, 5, true);
    calibration.CaretMoved(1 + 4, 5, true); // 4: none of them; no 3 or 4 among the candidates
    EXPECT_TRUE(calibration.WidthOpen());
    calibration.CaretMoved(1 + 4 + 12, 5, true); // 12: 6 alone
    EXPECT_EQ(calibration.TakeNewWidth(), 6);

    EXPECT_EQ(CellLineOffset(20, 3), 5);
    EXPECT_EQ(CellLineOffset(10, 3), 0); // (10 - 16) / 2 = -3
}

} // namespace
} // namespace dormant
