/*
 * Checks the two halves of a switch command and the operand lookups around it. CheckSwitchList
 * turns a bracketed list into items of index, # and target, and EmitSwitchCode turns such items
 * into assembler text. Both work with the compiled script and the shared Context, so SetUp must
 * compile first.
 */
#include "commands/switch_lists.h"
#include "lu_test_support.h"
#include "output/text_output.h"

namespace lubrik::testing {
namespace {

class SwitchListsTest : public CompilerTest {
protected:
    void SetUp() override
    {
        // With INIT from the base script as path 1, A, B and C become 2, 3 and 4, and LOCATE_L
        // defines the label L.
        ASSERT_EQ(Compile(kBaseScript + "A:END\nB:END\nC:LOCATE_L END\n"), 0) << ::testing::PrintToString(Errors());
    }
};

TEST_F(SwitchListsTest, ListsAndTheirMessages)
{
    std::string list257 = "[A";
    for (int i = 1; i < 257; ++i)
        list257 += "/A";
    list257 += "]";
    struct Case {
        std::string list;
        int answer;
        // Indexes are written in hexadecimal: after 0FH comes 10. The literals are split after
        // \x01 because a hex escape would swallow a following digit.
        std::string code; // appended after "M1"
        std::string message;
    } const cases[] = {
        {"[A/B/C]", 1, "0#A\x01" "1#B\x01" "2#C\x01", ""},
        {"[5:A/B]", 1, "5#A\x01" "6#B\x01", ""},
        {"[A//0FH:X/L]", 1, "0#A\x01" "F#X\x01" "10#L\x01", ""},
        {"[5:6:A]", -1, "", "Syntax Error at 6:A]"},
        {"[X/NOWHERE/A]", -1, "", "error LU0082: Undefined pathname \"NOWHERE\"."},
        {"[A/B", -1, "", "need ] after [..B] "},
        {list257, -1, "", "error LU0150: Maximum 256 paths in an lu file."},
    };
    for (const Case& c : cases) {
        std::string code = "M1";
        // The message is cleared so that a success shows as an empty one. On failure the code
        // stays "M1", even when targets before the bad one were valid.
        Context().errorMessage.clear();
        EXPECT_EQ(CheckSwitchList(c.list, code), c.answer) << c.list;
        EXPECT_EQ(code, "M1" + c.code) << c.list;
        EXPECT_EQ(Context().errorMessage, c.message) << c.list;
    }
}

TEST_F(SwitchListsTest, SwitchCodeContinuesAfterEveryTenTargets)
{
    // Ten targets fit on a line; T10 and the X, written as @@SCANKEY1, go on the next.
    std::string encoded = std::string("X2") + kSwitchItemEnd;
    for (int i = 0; i < 12; ++i)
        encoded += std::to_string(i) + (i == 11 ? "#X" : "#T" + std::to_string(i)) + kSwitchItemEnd;
    StringOutput out;
    EmitSwitchCode(encoded, out);
    EXPECT_EQ(out.Text(), "\tSWITCH_Xi\tX2,@@_T0,@@_T1,@@_T2,@@_T3,@@_T4,@@_T5,@@_T6,@@_T7,@@_T8,@@_T9,\\\n"
                          "@@_T10,@@SCANKEY1\n");
    EXPECT_TRUE(Context().command.continuedLine);

    StringOutput shortList;
    EmitSwitchCode(std::string("M3") + kSwitchItemEnd + "0#A" + kSwitchItemEnd, shortList);
    EXPECT_EQ(shortList.Text(), "\tSWITCH_Mi\tM3,@@_A\n");
}

TEST_F(SwitchListsTest, OperandLookups)
{
    // The result is also left in the shared command state. Unlike the compiler's FindPath, this
    // lookup answers 0 for X.
    EXPECT_EQ(FindPathIndex("B"), 3);
    EXPECT_EQ(Context().command.foundPath, 3);
    EXPECT_EQ(FindPathIndex("X"), 0);
    EXPECT_EQ(FindLabelIndex("L"), 1);
    EXPECT_EQ(FindLabelIndex("LOCATE_L"), 0);
    EXPECT_EQ(FindPlayKeyword("PLAY"), 1);
    EXPECT_EQ(FindPlayKeyword("play"), 0);

    struct Case {
        const char* text;
        int answer;
    } const cases[] = {{"RAND1", 1}, {"RAND0+3", 1}, {"RAND2", 0}, {"RAND", 0}, {"RAND1X", 0}, {"rand1", 0}};
    for (const Case& c : cases) {
        std::string code = "@";
        EXPECT_EQ(EncodeRandOperand(c.text, code), c.answer) << c.text;
        EXPECT_EQ(code, c.answer ? "@R" : "@") << c.text;
    }
    // The code receives just an R; the operand's full name is kept aside and read back through
    // RandomOperandName.
    std::string code;
    EncodeRandOperand("RAND1", code);
    EXPECT_EQ(RandomOperandName(), "RAND1");
}

} // namespace
} // namespace lubrik::testing
