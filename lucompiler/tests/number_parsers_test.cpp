/*
 * Checks three number parsers by tables of texts and expected values. ParseLuNumber and
 * ParseDecimal take a terminator and a range and answer -1 on failure, while ParseNumberLiteral
 * takes the text alone. ParseLuNumber also leaves its message in the shared compile context, so
 * the tests set that message before each check that reads it.
 */
#include "compiler/compile_context.h"
#include "reader/number_parsers.h"

#include <gtest/gtest.h>

namespace lubrik {
namespace {

struct LuNumberCase {
    const char* text;
    char terminator;
    NumberRange range;
    int value;
    const char* message; // left in errorMessage when value is -1
};

TEST(LuNumberParser, ReadsTheThreeFormsAndReportsEachFailure)
{
    // The last letter picks the base: 12H is 1*16+2 = 18 and 101B is 5, while 12B fails because 2
    // is no binary digit. In 1BH the B is a hex digit, giving 27. 4294967297 is 2^32+1 and would
    // pass as 1 if it wrapped in 32 bits. Range messages name the upper bound first.
    const LuNumberCase cases[] = {
        {"12H", '\0', {0, 255}, 18, ""},
        {"101B", '\0', {0, 255}, 5, ""},
        {"0X1F", '\0', {0, 255}, 31, ""},
        {"1BH]:P", ']', {0, 255}, 27, ""},
        {"31]", ']', {0, 255}, 31, ""},
        {"", '\0', {1, 7}, -1, "NAME= : range must at 7 to 1"},
        {"0", '\0', {1, 7}, -1, "NAME= : range must at 7 to 1"},
        {"300", '\0', {0, 255}, -1, "NAME= : range must at 255 to 0"},
        {"99999999999999999999", '\0', {0, 255}, -1, "NAME= : range must at 255 to 0"},
        {"4294967297", '\0', {0, 255}, -1, "NAME= : range must at 255 to 0"},
        {"12", ']', {0, 255}, -1, "need ] after NAME=Value !!!"},
        {"1F", '\0', {0, 255}, -1, "error LU0084: Unexpected character in \"NAME=\"."},
        {"12B", '\0', {0, 255}, -1, "error LU0084: Unexpected character in \"NAME=\"."},
        {"1X]", ']', {0, 255}, -1, "error LU0084: Unexpected character in \"NAME=\"."},
    };
    for (const LuNumberCase& c : cases) {
        // Without this, a message from a failed row would still stand when a later row expects
        // none.
        Context().errorMessage.clear();
        EXPECT_EQ(ParseLuNumber(c.text, c.terminator, "NAME=", c.range), c.value) << c.text;
        EXPECT_EQ(Context().errorMessage, c.message) << c.text;
    }
}

TEST(LuNumberParser, WithoutANameFailsSilently)
{
    Context().errorMessage = "before";
    EXPECT_EQ(ParseLuNumber("1F", '\0', nullptr, {0, 255}), -1);
    EXPECT_EQ(ParseLuNumber("300", '\0', nullptr, {0, 255}), -1);
    EXPECT_EQ(Context().errorMessage, "before");
}

TEST(DecimalParser, LeadingZeroStandsAloneAndOperatorsEndANumberWithoutTerminator)
{
    struct Case {
        const char* text;
        int terminator;
        int value;
    } const cases[] = {
        {"15", kNoTerminator, 15},   {"15)", kNoTerminator, 15}, {"7.5", kNoTerminator, 7},
        {"0", kNoTerminator, 0},     {"01", kNoTerminator, -1},  {"12A", kNoTerminator, -1},
        {"", kNoTerminator, -1},     {"9,", ',', 9},             {"9", ',', -1},
        {"20", kNoTerminator, -1}, // above the range
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseDecimal(c.text, c.terminator, nullptr, {0, 16}), c.value) << c.text;
}

TEST(NumberLiteral, ReadsHashPrefixAndSuffixes)
{
    // There is no range here, so a value too large for int stops at 2147483647 instead of failing.
    struct Case {
        const char* text;
        int value;
    } const cases[] = {
        {"15", 15},  {"#0FH", 15}, {"#0fH", 15}, {"1010B", 10}, {"#", -1},       {"", -1},
        {"H", -1},   {"12B", -1},  {"0FX", -1},  {"1fh", -1},   {"99999999999", 2147483647},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseNumberLiteral(c.text), c.value) << c.text;
}

} // namespace
} // namespace lubrik
