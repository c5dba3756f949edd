#include "platform/no_case.h"
#include "platform/no_case_hash.h"

#include <gtest/gtest.h>

namespace {

struct CaseCompare {
    const char* a;
    const char* b;
    bool equal;
};

TEST(NoCaseTest, ComparesAsciiWithoutCaseAndDoubleByteTrailsExactly)
{
    const CaseCompare cases[] = {
        {"Defs.inc", "DEFS.INC", true},
        {"Defs.inc", "DEFS.IN", false},
        {"a_1", "A_1", true},
        {"[", "{", false},                     // not letters: no folding between them
        {"\x81\x41", "\x81\x61", false},       // two different double-byte characters
        {"\x81\x41x", "\x81\x41X", true},      // a letter after a double-byte character folds
        {"\xC4\xe3" "a", "\xC4\xe3" "A", true},
        {"Step_Counter_12", "STEP_counter_12", true}, // past a word of eight bytes
        {"r0", "R0", true},
        {"Step1", "sTEP1", true},
        {"abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", true},
        {"`{@[", "@[`{", false},                // the neighbours of the letters do not fold
        {"Step_Counter_12", "STEP_counter_13", false},
    };
    for (const CaseCompare& c : cases) {
        EXPECT_EQ(platform::EqualsNoCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
        if (c.equal) {
            EXPECT_EQ(platform::NoCaseHash(c.a), platform::NoCaseHash(c.b)) << c.a << " / " << c.b;
        }
        // The order agrees with the upper-cased copies, and with equality.
        const int order = platform::ToUpperAscii(c.a).compare(platform::ToUpperAscii(c.b));
        EXPECT_EQ(platform::CompareNoCase(c.a, c.b), (order > 0) - (order < 0)) << c.a << " / " << c.b;
    }
}

TEST(NoCaseTest, PrefixAndUpperCaseFollowTheSameRule)
{
    EXPECT_TRUE(platform::StartsWithNoCase("/Home/User/x.asm", "/home/USER/"));
    EXPECT_FALSE(platform::StartsWithNoCase("/home", "/home/"));
    EXPECT_EQ(platform::ToUpperAscii("vawen.dll\x81" "ab"), "VAWEN.DLL\x81" "aB");
}

// Paths are UTF-8: after a multi-byte character the next ASCII letter still
// folds, where the text rule would take it for a trail byte.
TEST(NoCaseTest, PathsFoldAsciiLettersOnly)
{
    const CaseCompare cases[] = {
        {"/tmp/\xE4\xB8\xAD" "A/x.asm", "/TMP/\xE4\xB8\xAD" "a/X.ASM", true},
        {"caf\xC3\xA9", "CAF\xC3\xA9", true},
        {"caf\xC3\xA9", "CAF\xC3\x89", false}, // no folding beyond ASCII
        {"a b", "A B", true},
        {"a", "a ", false},
    };
    for (const CaseCompare& c : cases)
        EXPECT_EQ(platform::PathEqualsNoCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
    EXPECT_FALSE(platform::EqualsNoCase("\xE4\xB8\xAD" "A", "\xE4\xB8\xAD" "a")); // the text rule differs here
    EXPECT_TRUE(platform::PathStartsWithNoCase("/Home/\xE4\xB8\xAD" "Dir/x", "/home/\xE4\xB8\xAD" "dir/"));
    EXPECT_EQ(platform::PathKeyNoCase("\xE4\xB8\xAD" "ab.asm"), "\xE4\xB8\xAD" "AB.ASM");
}

} // namespace
