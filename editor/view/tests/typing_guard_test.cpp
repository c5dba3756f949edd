/*
 * Drives a TypingGuard with a clock that the test sets by hand, so the gaps between characters are
 * exact and nothing has to wait.
 */
#include "editor/typing_guard.h"

#include <gtest/gtest.h>

#include <vector>

namespace editor {
namespace {

using std::chrono::milliseconds;

TEST(TypingGuardTest, ABurstAfterARunIsDroppedUntilTheFirstPause)
{
    struct Case {
        std::vector<int> typedAt; // ms after the arming
        std::vector<bool> passes;
    };
    // A dropped character starts the gap anew: 2000 is two seconds after the arming but only one
    // after the character at 1000, so it is dropped, and 3001 passes with a gap of 1001.
    const Case cases[] = {
        {{300, 600, 900, 2100}, {false, false, false, true}},
        {{1000, 2000, 3001}, {false, false, true}}, // a gap of exactly a second still counts
        {{1500, 1600}, {true, true}},               // disarmed by the first
    };
    for (const Case& c : cases) {
        milliseconds now{0};
        TypingGuard guard([&now] { return std::chrono::steady_clock::time_point(now); });
        guard.Arm();
        std::vector<bool> passes;
        for (int at : c.typedAt) {
            // The guard's clock reads this variable by reference, so it must be set before the
            // call.
            now = milliseconds(at);
            passes.push_back(guard.LetCharacterPass());
        }
        EXPECT_EQ(passes, c.passes) << c.typedAt.front();
        EXPECT_FALSE(guard.Armed());
    }
}

TEST(TypingGuardTest, AnUnarmedGuardLetsEveryCharacterPass)
{
    TypingGuard guard([] { return std::chrono::steady_clock::time_point(); });
    EXPECT_TRUE(guard.LetCharacterPass());
    EXPECT_TRUE(guard.LetCharacterPass());
}

} // namespace
} // namespace editor
