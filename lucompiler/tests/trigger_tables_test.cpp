/*
 * Compiles small scripts and checks the resulting trigger tables, first as lists of state and path
 * pairs and then as the assembler text written from them. Script builds the input from keys, input
 * states and a fixed set of paths; Compile leaves its results in the compiler object and in the
 * shared Context, which the emit functions read. A test therefore compiles first and emits
 * afterwards, and one test changes Context between the two steps to select another model limit.
 */
#include "lu_test_support.h"
#include "output/text_output.h"
#include "triggers/trigger_tables.h"

#include <bitset>

namespace lubrik::testing {
namespace {

using TriggerTablesTest = CompilerTest;

std::string Script(const std::string& keys, const std::string& states, const std::string& paths = "",
                   const std::string& device = "TQ40K_12")
{
    return "[DEVICE]\n" + device + "\n[KEY]\n" + keys + "\n[INPUT_STATES]\n" + states + "\n[PATHS]\nINIT:END\nA:END\nB:END\n" +
           paths;
}

std::string Repeat(const std::string& text, int count)
{
    std::string result;
    for (int i = 0; i < count; ++i)
        result += (i ? " " : "") + text;
    return result;
}

TEST_F(TriggerTablesTest, InputStateCheckTexts)
{
    // One state more than the limit, each with the single trigger that DIRECT=1 asks for, so the
    // number of states is the sole error.
    std::string states257;
    for (int i = 0; i < 257; ++i)
        states257 += "S" + std::to_string(i) + ":X\n";
    // The errors are compared in the order of reporting: for N1/N2 the name behind the slash comes
    // before the one in front of it.
    struct Case {
        std::string script;
        std::vector<ErrorEntry> errors;
    } const cases[] = {
        {Script("DIRECT=2", "S:A B"), {}},
        {Script("DIRECT=2", "S:A"), {{6, "error LU0160:  The defined trigger number is less than key number."}}},
        {Script("DIRECT=2", "S:A B X"), {{6, "error LU0129: The defined trigger number exceeds key number."}}},
        {Script("DIRECT=2", "S:" + Repeat("X", 17)), {{6, "error LU0128: Maximum accepted triggers: 16."}}},
        {Script("DIRECT=2", "S:A/NOPE X/B\nT:N1/N2 X\nU:"),
         {{6, "error LU0127: Undefined path \"NOPE\" in [paths] section."},
          {7, "error LU0127: Undefined path \"N2\" in [paths] section."},
          {7, "error LU0127: Undefined path \"N1\" in [paths] section."},
          {8, "error LU0126: Undefined trigger in [input_states] section."}}},
        {Script("DIRECT=1", states257), {{0, "error LU0125: Maximum 256 input states in [input_states] section."}}},
    };
    for (const Case& c : cases) {
        Compile(c.script);
        EXPECT_EQ(Errors(), c.errors) << c.script;
        // One bad state leaves the whole table list empty, so no tables survive for the good
        // states beside it.
        EXPECT_EQ(compiler.GetTriggerTableList().empty(), !c.errors.empty()) << c.script;
    }
}

TEST_F(TriggerTablesTest, TablesHoldEachEdgeOfEachTriggerPosition)
{
    ASSERT_EQ(Compile(Script("DIRECT=3", "S0:A X/B X\nS1:B/A A/X X")), 0) << ::testing::PrintToString(Errors());
    const auto& tables = compiler.GetTriggerTableList();
    // Sixteen trigger positions with two edges give 32 tables, although just three keys are in
    // use. Counted from 0, position n has its R table at 2n and its F table at 2n+1. The size is
    // asserted because the lines below index into the list.
    ASSERT_EQ(tables.size(), 32u);
    using Table = std::vector<TriggerEntry>;
    // Paths: INIT 1, A 2, B 3.
    EXPECT_EQ(tables[0], (Table{{0, 2}, {1, 3}})); // R_0
    // An X or a missing second name adds no entry, so S0 with its plain A is absent here and S1
    // with B/A contributes A.
    EXPECT_EQ(tables[1], (Table{{1, 2}}));         // F_0
    EXPECT_EQ(tables[2], (Table{{1, 2}}));         // R_1
    EXPECT_EQ(tables[3], (Table{{0, 3}}));         // F_1
    EXPECT_EQ(tables[4], Table{});
    EXPECT_EQ(tables[5], Table{});
}

TEST_F(TriggerTablesTest, TwoLevelDispatchForStatesZeroAndSeventeen)
{
    std::string states = "S0:A\n";
    for (int i = 1; i < 17; ++i)
        states += "S" + std::to_string(i) + ":X\n";
    states += "S17:B";
    ASSERT_EQ(Compile(Script("DIRECT=1", states)), 0) << ::testing::PrintToString(Errors());
    StringOutput out;
    EmitTriggerTables(out);

    std::string expected = "@@_4MS\tEQU\t@@SCANKEY1\n";
    // The state number is split into two halves of four bits: S17 is 1 * 16 + 1 and gives #0001B
    // twice, while S15 gives #0000B and #1111B.
    for (int s = 0; s < 18; ++s)
        expected += "S" + std::to_string(s) + "1\tEQU\t" + (s < 16 ? "#0000B" : "#0001B") + "\nS" + std::to_string(s) +
                    "2\tEQU\t#" + std::bitset<4>(s % 16).to_string() + "B\n";
    expected += "@@TR1R:\n\tPAGE1\n\tMOV\tA\tTrigState1\n"
                "\tCAJE\t#0000B\t@@TR1R_0\n\tCAJE\t#0001B\t@@TR1R_1\n"
                "\tJMP\t@@SCANKEY1\n@@TR1R_0:\n\tMOV\tA\tTrigState2\n\tCAJE\t#0000B\t@@_A\n"
                "\tJMP\t@@SCANKEY1\n@@TR1R_1:\n\tMOV\tA\tTrigState2\n\tCAJE\t#0001B\t@@_B\n"
                "\tJMP\t@@SCANKEY1\n"
                "@@TR1F\tEQU\t@@SCANKEY1\n";
    // A position without entries still needs its label, so it becomes an equate to the scan loop.
    for (int n = 2; n <= 16; ++n)
        expected += "@@TR" + std::to_string(n) + "R\tEQU\t@@SCANKEY1\n@@TR" + std::to_string(n) + "F\tEQU\t@@SCANKEY1\n";
    EXPECT_EQ(out.Text(), expected);
}

TEST_F(TriggerTablesTest, OneLevelDispatchUpToSixteenStates)
{
    ASSERT_EQ(Compile(Script("DIRECT=1", "S0:A\nS1:X\nS2:X\nS3:B")), 0) << ::testing::PrintToString(Errors());
    // With at most 16 states the number fits into TrigState1 alone, and the second comparison
    // level disappears.
    Context().model.maxInputStates = 16;
    // State 3 stands before state 0 to show that the entries are written in table order and not
    // sorted.
    const std::vector<TriggerEntry> table{{3, 3}, {0, 2}};
    StringOutput out;
    EmitTriggerTable(out, 'R', table, 1);
    EXPECT_EQ(out.Text(), "\tPAGE0\n\tMOV\tA\tTrigState1\n\tCAJE\t#0011B\t@@_B\n\tCAJE\t#0000B\t@@_A\n\tJMP\t@@SCANKEY1\n");
    // This family gets no PAGE line, and the setting still holds for the equates further down.
    Context().familyCode = 21;
    StringOutput noPage;
    EmitTriggerTable(noPage, 'F', {}, 2);
    EXPECT_EQ(noPage.Text(), "\tMOV\tA\tTrigState1\n\tJMP\t@@SCANKEY1\n");

    StringOutput equates;
    EmitInputStateEquates(equates);
    EXPECT_TRUE(equates.Text().starts_with("S01\tEQU\t#0000B\nS11\tEQU\t#0001B\nS21\tEQU\t#0010B\nS31\tEQU\t#0011B\n"
                                           "@@TR1R:\n\tMOV\tA\tTrigState1\n\tCAJE\t#0000B\t@@_A\n"
                                           "\tCAJE\t#0011B\t@@_B\n\tJMP\t@@SCANKEY1\n@@TR1F\tEQU\t@@SCANKEY1\n"))
        << equates.Text();
}

TEST_F(TriggerTablesTest, MatrixSlotsTakeTheTablesBehindTheScanKeys)
{
    // 33 scan keys and 1 direct key on 16 pins: the 34th trigger is the direct one.
    Compile(Script("SCAN=33\nDIRECT=1", "S:" + Repeat("X", 33) + " A", "4MS:END\n", "TQ40K_16A"));
    // 64 trigger positions with two edges each.
    ASSERT_EQ(compiler.GetTriggerTableList().size(), 128u) << ::testing::PrintToString(Errors());
    StringOutput out;
    EmitTriggerTables(out);
    // The script defines a path 4MS, so the equate that otherwise opens the text must not appear.
    const std::string& text = out.Text();
    EXPECT_FALSE(text.starts_with("@@_4MS")) << text;
    // TR34 is an equate although the 34th trigger names path A: its table is written under the
    // matrix slot MTR6_1 instead, and the neighbouring slots stay equates.
    for (const char* line : {"@@TR33F\tEQU\t@@SCANKEY1\n@@TR34R\tEQU\t@@SCANKEY1\n", "@@TR64F\tEQU\t@@SCANKEY1\n",
                             "@@MTR2_0R\tEQU\t@@SCANKEY1\n@@MTR2_0F\tEQU\t@@SCANKEY1\n",
                             "@@MTR6_0F\tEQU\t@@SCANKEY1\n"
                             "@@MTR6_1R:\n\tPAGE1\n\tMOV\tA\tTrigState1\n\tCAJE\t#0000B\t@@MTR6_1R_0\n"
                             "\tJMP\t@@SCANKEY1\n@@MTR6_1R_0:\n\tMOV\tA\tTrigState2\n\tCAJE\t#0000B\t@@_A\n"
                             "\tJMP\t@@SCANKEY1\n@@MTR6_1F\tEQU\t@@SCANKEY1\n",
                             "@@MTR6_3F\tEQU\t@@SCANKEY1\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_EQ(Context().matrixGroup, 0);
}

} // namespace
} // namespace lubrik::testing
