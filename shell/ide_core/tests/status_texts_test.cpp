/*
 * Pins the status bar texts: the run state and target mode are plain lookups, while the caret
 * display remembers its last position and returns nothing when that is repeated.
 */
#include "ide_core/status_texts.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(StatusTextsTest, RunStateTexts)
{
    const std::pair<int, const char*> cases[] = {
        {0, ""}, {1, "Run .."}, {2, "Stop"}, {3, "Halt !"}, {4, "H-Stop"}, {5, "/Trace"}, {6, "DownLoad .."},
    };
    for (auto [value, text] : cases)
        EXPECT_EQ(RunStateText(value), text) << value;
    // Values outside 0 to 6 give no text at all, unlike 0, which gives an empty one.
    for (int other : {-1, 7, 100})
        EXPECT_FALSE(RunStateText(other).has_value()) << other;
}

TEST(StatusTextsTest, TargetModeTakesTheFirstActiveLink)
{
    EXPECT_EQ(TargetModeText(true, true, true), "ICE");
    EXPECT_EQ(TargetModeText(false, true, true), "Comm");
    EXPECT_EQ(TargetModeText(false, false, true), "Simu");
    EXPECT_EQ(TargetModeText(false, false, false), "");
}

TEST(StatusTextsTest, CaretPositionIsShownOncePerPosition)
{
    CaretPositionDisplay display;
    // The last position starts as (-1, -1).
    EXPECT_FALSE(display.Show(-1, -1).has_value());
    EXPECT_EQ(display.Show(4, 9), " Ln      10, Col 5 ");
    EXPECT_FALSE(display.Show(4, 9).has_value());
    EXPECT_EQ(display.Show(0, 12345678), " Ln 12345679, Col 1 ");
}

} // namespace
} // namespace shell
