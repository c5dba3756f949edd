/*
 * Runs small programs through a whole build and checks the symbols, code words and error lines
 * that come out. Most tests call Build once and read the shared `state` afterwards; those that
 * loop over cases clear host.located first, so that errors of an earlier case are not counted
 * again. The order test goes below the build and calls HandleStatement itself, one statement at a
 * time. NOP, supplied by the fixture, is the one instruction used, so addresses can be counted by
 * hand.
 */
#include "statement_fixture.h"

#include "assembler/diagnostics.h"
#include "assembler/statements.h"

namespace assembler {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class StatementDispatcherTest : public StatementFixture {};

TEST_F(StatementDispatcherTest, LabelAndInstructionOnOneLine)
{
    // The first NOP takes word 0, so Start stands at 1 with its own NOP, and the last NOP fills
    // word 2. That leaves the program top at 3.
    ASSERT_TRUE(Build("CHIP DEMO16A\nProgram\nNOP\nStart: NOP\n  NOP\n")) << ::testing::PrintToString(Errors());
    const SymbolRecord* start = Symbol("Start");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->kind, kKindCodeLabel);
    EXPECT_EQ(start->value, 1u);
    EXPECT_EQ(state.code.programTop, 3u);
    EXPECT_EQ(state.memory.codeWords[2], kNopWord);
}

TEST_F(StatementDispatcherTest, BareDeviceNameAtTheHeadIsTheChip)
{
    // The bare name is accepted only because no chip is defined yet; the first error case below
    // gives it after a CHIP line and is refused.
    ASSERT_TRUE(Build("DEMO16A\nProgram\nNOP\n")) << ::testing::PrintToString(Errors());
    EXPECT_EQ(state.code.chipName, "DEMO16A");
    EXPECT_EQ(state.code.programTop, 1u);
}

TEST_F(StatementDispatcherTest, StatementErrorsStandAtTheirLines)
{
    // `errors` lists the reports in the order they are made. A redefinition gives two: the line at
    // fault, then the line of the earlier declaration.
    struct Case {
        const char* source;
        std::vector<std::string> errors;
    };
    const std::vector<Case> cases = {
        {"CHIP DEMO16A\nProgram\nDEMO16A\n", {"3: error A0047: error - unknown command."}},
        {"CHIP DEMO16A\nProgram\nNOP\nfoo bar\nNOP\n", {"4: error A0047: error - unknown command."}},
        {"CHIP DEMO16A\nProgram\nL1: NOP\nL1: NOP\n", {"4: error A0106: syntax error - redefined symbol \"L1\".",
                                                      "3: error A0219: see declaration of \"L1\"."}},
        {"CHIP DEMO16A\nProgram\nL1 EQU 1\nL1 EQU 2\n", {"4: error A0106: syntax error - redefined symbol \"L1\".",
                                                        "3: error A0219: see declaration of \"L1\"."}},
        {"CHIP DEMO16A\nProgram\nX EQU 3 4\n", {"3: error A0023: syntax error - unexpected character was found."}},
        {"CHIP DEMO16A\nProgram\n12\n", {"3: error A0012: syntax error."}},
    };
    for (const Case& c : cases) {
        host.located.clear();
        EXPECT_FALSE(Build(c.source));
        EXPECT_EQ(ErrorLines(), c.errors) << c.source;
    }
}

TEST_F(StatementDispatcherTest, EquatesAndAssignments)
{
    // VAR may be assigned twice with "=", whereas a second EQU of one name is an error in the
    // cases above.
    ASSERT_TRUE(Build("CHIP DEMO16A\nProgram\nTEN EQU 10\nTWICE EQU TEN * 2\nVAR = 3\nVAR = 4\n"))
        << ::testing::PrintToString(Errors());
    EXPECT_EQ(Symbol("TEN")->value, 10u);
    EXPECT_EQ(Symbol("TEN")->kind, kKindConstant);
    EXPECT_EQ(Symbol("TWICE")->value, 20u);
    EXPECT_EQ(Symbol("RAM_LAST")->value, 0xFFu); // from the pre-include
}

TEST_F(StatementDispatcherTest, ChecksumTestStatementSetsTheMode)
{
    ASSERT_TRUE(Build("CHIP DEMO16A\nProgram\n@_TestMode_Checksum_@\nNOP\n")) << ::testing::PrintToString(Errors());
    EXPECT_TRUE(state.checksum.requested);
}

TEST_F(StatementDispatcherTest, EndOfProgramStopsEveryFile)
{
    // The last line would be an unknown command if it were read, so a build without errors shows
    // that reading stopped at .ENDP.
    ASSERT_TRUE(Build("CHIP DEMO16A\nProgram\nNOP\n.ENDP\nNOP\nanything at all\n"))
        << ::testing::PrintToString(Errors());
    EXPECT_EQ(state.code.programTop, 1u);
}

TEST_F(StatementDispatcherTest, OrderStateRefusesOtherStatements)
{
    // This build sets up the chip and the NOP symbol that the direct HandleStatement calls below
    // rely on.
    ASSERT_TRUE(Build("CHIP DEMO16A\nProgram\n"));
    const std::vector<std::pair<int, std::string>> cases = {
        {kOrderAfterElseIfJump, "After .ELSEIF cc jmp label, only .ELSExx / .ENDIF can access !!!"},
        {kOrderAfterElseIfCommand, "After .ELSEIF cc asm_cmd, only .ENDIF can access !!!"},
        {kOrderAfterSwitch, "After .SWITCH xx, only .CASE / .DEFAULT / .ENDS can access !!!"},
    };
    for (const auto& [order, text] : cases) {
        host.located.clear();
        // Two statements are needed: the first meets the order state and is reported, the second
        // shows that nothing is left of it.
        EnterSource("o.asm", "NOP\nNOP\n");
        state.statements.orderState = order;
        RunAtRecoveryPoint(state, [&] { HandleStatement(state); });
        EXPECT_THAT(Errors(), ElementsAre(text));
        EXPECT_EQ(state.statements.orderState, kOrderNone);
        host.located.clear();
        RunAtRecoveryPoint(state, [&] { HandleStatement(state); });
        EXPECT_THAT(Errors(), IsEmpty()); // the state is cleared by the check
    }
}

TEST_F(StatementDispatcherTest, ProgressLineMovesInStepsOf500)
{
    // The cases share one state and run in rising order: 499 leaves the initial 0, and 999 leaves
    // the 500 set by the case before.
    for (auto [line, shown] : std::vector<std::pair<uint32_t, uint32_t>>{{499, 0}, {500, 500}, {999, 500}, {1000, 1000}})
    {
        ShowProgressLine(state, line);
        EXPECT_EQ(state.statements.progressLine, shown) << line;
    }
}

} // namespace
} // namespace assembler
