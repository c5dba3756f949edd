/*
 * Checks that a keyword is recognised at the start of a text, whatever the case of either.
 */
#include "commands/keyword_prefix.h"

#include <gtest/gtest.h>

namespace lubrik {
namespace {

// Any case of the keyword's letters; the first byte alone never decides yes.
TEST(LuKeywordPrefix, BeginsWithTheKeywordInAnyCase)
{
    // The bytes F2 and CE are r and N with the top bit set, so a comparison that drops that bit
    // would wrongly accept them. The split literals stop the hex escape from swallowing the A or D
    // after it.
    const struct {
        std::string_view text;
        std::string_view keyword;
        bool begins;
    } cases[] = {
        {"RAND0:[A/B]", "RAND", true},
        {"rAnD1?3:A", "RAND", true},
        {"REPEAT(A.WAV)", "repeat", true},
        {"PW1=5", "PW", true},
        {"RAN", "RAND", false},
        {"RANK0", "RAND", false},
        {"BRAND0", "RAND", false},
        {"\xF2" "AND0", "RAND", false},
        {"RA\xCE" "D0", "RAND", false},
        {"RA\xCE" "AND0", "RAND", false},
        {"", "RAND", false},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(BeginsWithKeyword(testCase.text, testCase.keyword), testCase.begins) << testCase.text;
}

} // namespace
} // namespace lubrik
