/*
 * Runs the key-count and random-setting checks against tables of model limits and compares the
 * exact messages with the results left behind. Key counts, limits and the resulting mode and total
 * travel through the shared CompileContext, so each row has to prepare the context, run the check
 * and only then read the outcome. The last test goes through a whole compile to show that a key
 * error ends it.
 */
#include "checks/key_checks.h"
#include "lu_test_support.h"

namespace lubrik::testing {
namespace {

class KeyChecksTest : public CompilerTest {
protected:
    // Runs the key check on a model with `pins` key pins and `maxScan` scan keys.
    std::vector<std::string> Check(int pins, int maxScan, int direct, int scan)
    {
        // A fresh context keeps the key mode and total of one row from showing up in the next. The
        // assignment also replaces currentCompiler, so the pointer has to be set after it.
        Context() = CompileContext{};
        Context().currentCompiler = &compiler;
        // ErrorTexts() is compared in full, so messages of the preceding row must be gone before
        // the check runs.
        compiler.FreeLists();
        Context().model.ioPinCount = pins;
        Context().model.maxScanKeys = maxScan;
        // A negative count means the setting is absent: -1 stores a false flag and a count of 0,
        // while 0 stores a true flag with the same count.
        Context().directKeyEntry = direct >= 0;
        Context().directKeyCount = std::max(direct, 0);
        Context().scanKeyEntry = scan >= 0;
        Context().scanKeyCount = std::max(scan, 0);
        CheckKeySettings();
        return ErrorTexts();
    }
};

TEST_F(KeyChecksTest, KeyCountsAgainstTheModel)
{
    constexpr int kNone = -1;
    struct Case {
        int pins, maxScan, direct, scan;
        std::vector<std::string> errors;
        // Mode 1 is direct keys alone, 2 both kinds, 0 the rest. Direct 13 with scan 0 is mode 2,
        // because a zero still counts as given. A refused single kind keeps its total (13 against
        // a limit of 12), a refused mix leaves 0.
        int mode, total;
    } const cases[] = {
        {12, 16, kNone, kNone, {"error LU0081: Undefined direct key or scan key in [key] section."}, 0, 0},
        {12, 16, 12, kNone, {}, 1, 12},
        {12, 16, 13, kNone, {"error LU0070: Direct key number should be less than 12."}, 1, 13},
        {12, 16, kNone, 16, {}, 0, 16}, // equal to the model's limit is allowed
        {12, 16, kNone, 17, {"error LU0071: Scan key number should be less than 16."}, 0, 17},
        {4, 16, kNone, 8, {"error LU0072: Scan keys are not supported."}, 0, 8},
        {12, 16, kNone, 4, {"error LU0073: Scan key number should be more than 4."}, 0, 4},
        {6, 16, kNone, 9, {"error LU0073: Scan key number should be less than 9."}, 0, 9},
        {8, 32, kNone, 17, {"error LU0073: Scan key number should be less than 17."}, 0, 17},
        {12, 64, kNone, 33, {"error LU0073: Scan key number should be less than 33."}, 0, 33},
        {16, 64, kNone, 64, {}, 0, 64},
        {16, 70, kNone, 65, {"error LU0074: Scan key number should be less than 65."}, 0, 65},
        // Mixed: 16 scan keys take 4 lines, leaving 12 - 4 - 4 = 4 direct keys.
        {12, 16, 8, 16, {"error LU0080: While scan=16,direct must <=4 in [key] section."}, 2, 0},
        {12, 16, 4, 16, {}, 2, 20},
        {12, 16, 13, 0, {"error LU0076: Direct key number must <=12."}, 2, 0},
        {12, 16, 0, 17, {"error LU0077: Scan key number must <=16."}, 2, 0},
        {16, 64, 1, 36, {"error LU0077: Scan key number must <=35."}, 2, 0},
        // 33 scan keys take 9 lines; 24 pins leave 12 - 9 = 3 direct keys.
        {24, 64, 3, 33, {}, 2, 36},
        {24, 64, 4, 33, {"error LU0080: While scan=33,direct must <=3 in [key] section."}, 2, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Check(c.pins, c.maxScan, c.direct, c.scan), c.errors) << c.pins << " " << c.direct << " " << c.scan;
        EXPECT_EQ(Context().command.keyMode, c.mode) << c.direct << " " << c.scan;
        EXPECT_EQ(Context().command.totalKeyCount, c.total) << c.direct << " " << c.scan;
    }
}

TEST_F(KeyChecksTest, RandomSettingsAgainstTheModel)
{
    struct Case {
        int randomCount;
        // Index n stands for RANDn. A flag set at or past randomCount is refused: used[2] with a
        // count of 2 answers 0 with LU0067.
        std::array<uint8_t, 4> used;
        int answer;
        const char* error;
    } const cases[] = {
        {1, {1, 0, 0, 0}, 1, nullptr},
        {1, {0, 1, 0, 0}, 0, "error LU0068: Invalid RANDn settings: only Rand0 is available."},
        {2, {1, 1, 0, 0}, 1, nullptr},
        {2, {0, 0, 1, 0}, 0, "error LU0067: Invalid RANDn settings: available settings: \"Rand0-Rand1\"."},
        {3, {0, 0, 1, 0}, 1, nullptr},
        {3, {0, 0, 0, 1}, 0, "error LU0007:Invalid settings of RANDn: available range (rand0~rand2)."},
        {4, {1, 1, 1, 1}, 1, nullptr},
        {5, {0, 0, 0, 0}, 0, "error LU0069: System error: unexpected random setting."},
    };
    for (const Case& c : cases) {
        compiler.FreeLists();
        Context().currentCompiler = &compiler;
        Context().model.randomCount = c.randomCount;
        EXPECT_EQ(CheckRandomSettings(c.used), c.answer) << c.randomCount;
        EXPECT_EQ(ErrorTexts(), c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{});
    }
}

TEST_F(KeyChecksTest, KeyErrorsStopTheCompileBeforeThePathChecks)
{
    // The list must equal this single entry, so a further message from a later check would fail
    // the test too.
    EXPECT_EQ(Compile(kScriptWithoutKey + "[KEY]\nDIRECT=13\n"), 1);
    EXPECT_EQ(Errors(), (std::vector<ErrorEntry>{{0, "error LU0070: Direct key number should be less than 12."}}));
}

} // namespace
} // namespace lubrik::testing
