/*
 * Runs the statement handlers against a small made-up chip and compares the words they leave in
 * the code image. The fixture installs hooks that encode jumps and conditions in a fixed way, so
 * each expected address can be counted by hand from the positions noted beside the calls. Some
 * tests replace single hooks to see what a handler passes on, and the last one checks that a
 * refused statement leaves block, nodes and program counter as they were.
 */
#include "../../tests/asm_fixture.h"
#include "../structured_statements.h"

#include "assembler/block_engine.h"
#include "assembler/code_image.h"

#include <deque>
#include <map>
#include <vector>

namespace assembler {
namespace {

constexpr uint16_t kSkip = 0xC000; // the test chip's "skip when the condition holds"

// A small chip behind the engine hooks: a jump is 0xA000 | target; a
// condition is a skip followed by the jump taken when it is false.
class StructuredStatementTest : public AsmFixture {
protected:
    StructuredStatementTest()
    {
        // Comes before the hooks are set, since the reset replaces them all.
        ResetBlockEngine(state);
        state.code.codeSize = 0x1000;
        EnterSource("p.asm", "\n");
        BlockEngineHooks& hooks = state.blocks.hooks;
        // Targets stay below 0x1000 in these tests, so the OR never touches the 0xA000 bits: 0x105
        // gives 0xA105.
        hooks.value = [](uint32_t target) { return 0xA000 | target; };
        hooks.parseCondition = [this](AsmState& s, uint32_t falseTarget, EngineList& pending) {
            EmitCodeWord(s, kSkip);
            // A known target, as from UNTIL, goes straight into the jump. An unknown one is
            // emitted as a jump to itself, and its place is queued for PlacePending.
            if (falseTarget != kUnknownTarget) {
                EmitCodeWord(s, static_cast<uint16_t>(0xA000 | falseTarget));
            } else {
                PushListValue(s, pending, s.code.programCounter);
                EmitCodeWord(s, static_cast<uint16_t>(0xA000 | s.code.programCounter));
            }
            ++conditions;
            return true;
        };
    }

    void At(uint32_t pc) { state.code.programCounter = pc; }
    void Body(uint16_t word) { EmitCodeWord(state, word); }

    std::map<uint32_t, uint16_t> Words(uint32_t from, uint32_t to)
    {
        std::map<uint32_t, uint16_t> words;
        for (uint32_t a = from; a < to; ++a)
            words[a] = ReadCodeWord(state, a);
        return words;
    }

    int conditions = 0;
};

TEST_F(StructuredStatementTest, IfElseIfElseEndIfPlacesEveryBranchTarget)
{
    At(0x100);
    IfStatement(state, nullptr);     // 100 skip, 101 jmp -> next branch
    Body(0x1111);                    // 102
    ElseIfStatement(state, nullptr); // 103 jmp -> end; 104 skip, 105 jmp -> else
    Body(0x2222);                    // 106
    ElseStatement(state, nullptr);   // 107 jmp -> end
    Body(0x3333);                    // 108
    EndIfStatement(state, nullptr);  // end = 109
    // The false jump at 101 goes to 104, behind the jump that ends the first branch. ELSE gives
    // 105 its target 108, and the branch ends at 103 and 107 both wait for ENDIF at 109.
    const std::map<uint32_t, uint16_t> expected = {
        {0x100, kSkip}, {0x101, 0xA104}, {0x102, 0x1111}, {0x103, 0xA109}, {0x104, kSkip},
        {0x105, 0xA108}, {0x106, 0x2222}, {0x107, 0xA109}, {0x108, 0x3333},
    };
    EXPECT_EQ(Words(0x100, 0x109), expected);
    EXPECT_EQ(conditions, 2);
    EXPECT_EQ(state.blocks.currentKind, kNoBlock);
    EXPECT_EQ(state.blocks.usedNodes, 0u);
    EXPECT_TRUE(host.located.empty());
}

TEST_F(StructuredStatementTest, WhileLoopsBackAndBreakInsideAnIfLeavesTheLoop)
{
    At(0x200);
    WhileStatement(state, nullptr);    // 200 skip, 201 jmp -> exit
    IfStatement(state, nullptr);       // 202 skip, 203 jmp -> endif
    BreakStatement(state, nullptr);    // 204 jmp -> exit
    EndIfStatement(state, nullptr);    // endif = 205
    ContinueStatement(state, nullptr); // 205 jmp -> head
    EndWhileStatement(state, nullptr); // 206 jmp -> head; exit = 207
    // 201 and 204 share the loop's exits list and both get 207, though the BREAK stood inside the
    // IF. The IF's own false jump at 203 was settled by ENDIF at 205.
    const std::map<uint32_t, uint16_t> expected = {
        {0x200, kSkip}, {0x201, 0xA207}, {0x202, kSkip}, {0x203, 0xA205},
        {0x204, 0xA207}, {0x205, 0xA200}, {0x206, 0xA200},
    };
    EXPECT_EQ(Words(0x200, 0x207), expected);
    EXPECT_EQ(state.blocks.currentKind, kNoBlock);
    EXPECT_EQ(state.blocks.usedNodes, 0u);
}

TEST_F(StructuredStatementTest, UntilJumpsBackToTheLoopHeadAndBreakLeavesBehindIt)
{
    At(0x300);
    RepeatStatement(state, nullptr);
    Body(0x1234);                   // 300
    BreakStatement(state, nullptr); // 301 jmp -> exit
    UntilStatement(state, nullptr); // 302 skip, 303 jmp -> head; exit = 304
    // UNTIL knows the loop head, so 303 is complete at once; the BREAK at 301 is patched to 304,
    // the word after UNTIL's jump.
    const std::map<uint32_t, uint16_t> expected = {
        {0x300, 0x1234}, {0x301, 0xA304}, {0x302, kSkip}, {0x303, 0xA300}};
    EXPECT_EQ(Words(0x300, 0x304), expected);
    EXPECT_EQ(state.blocks.currentKind, kNoBlock);
    EXPECT_EQ(state.blocks.usedNodes, 0u);
}

TEST_F(StructuredStatementTest, CountedUntilsHandTheLoopHeadToTheCountAndBranchHook)
{
    const struct {
        DirectiveHandler handler;
        int decrement;
    } cases[] = {{UntilDzStatement, 1}, {UntilIzStatement, 0}};
    for (const auto& c : cases) {
        std::vector<std::pair<uint32_t, int>> calls;
        // Set anew on each pass because it writes to that pass's calls vector. It emits nothing;
        // only the arguments matter here.
        state.blocks.hooks.countAndBranch = [&](AsmState&, uint32_t head, int decrement) {
            calls.emplace_back(head, decrement);
        };
        At(0x340);
        RepeatStatement(state, nullptr);
        Body(0x1234);
        c.handler(state, nullptr);
        EXPECT_EQ(calls, (std::vector<std::pair<uint32_t, int>>{{0x340, c.decrement}}));
        EXPECT_EQ(state.blocks.currentKind, kNoBlock);
    }
    EXPECT_EQ(conditions, 0);
}

TEST_F(StructuredStatementTest, SwitchRecordsCasesAndDefaultAndBreakLeavesOnlyTheSwitch)
{
    // One value for each CASE below; the second 5 provokes the reuse error.
    std::deque<int32_t> values = {5, -2, 5};
    state.blocks.hooks.caseValue = [&](AsmState&, int32_t& value) {
        value = values.front();
        values.pop_front();
        return true;
    };
    std::vector<uint32_t> recorded;
    BlockWords seen;
    // Copies the list and words during ENDS, because PopBlock replaces them right afterwards.
    state.blocks.hooks.buildSelection = [&](AsmState& s) {
        for (uint16_t n = s.blocks.caseValues.first; n != 0; n = s.blocks.nodes[n].next)
            recorded.push_back(s.blocks.nodes[n].value);
        seen = s.blocks.words;
    };
    At(0x400);
    WhileStatement(state, nullptr);     // 400 skip, 401 jmp -> loop exit
    SwitchStatement(state, nullptr);
    EXPECT_EQ(state.blocks.followUp, 3);
    state.blocks.followUp = 0;          // the dispatcher's part
    CaseStatement(state, nullptr);      // 5 at 402
    BreakStatement(state, nullptr);     // 402 jmp -> switch exit
    CaseStatement(state, nullptr);      // -2 at 403
    Body(0x0707);                       // 403
    CaseStatement(state, nullptr);      // 5 again
    DefaultStatement(state, nullptr);   // at 404
    DefaultStatement(state, nullptr);
    EndSwitchStatement(state, nullptr); // switch exit = 404
    // Value and place alternate. The refused third CASE added no pair, and -2 is stored as its
    // unsigned bit pattern.
    EXPECT_EQ(recorded, (std::vector<uint32_t>{5, 0x402, static_cast<uint32_t>(-2), 0x403}));
    // The minimum is found by signed comparison: as unsigned bits, 0xFFFFFFFE, the -2 would be
    // larger than 5.
    EXPECT_EQ(static_cast<int32_t>(seen.caseMin), -2);
    EXPECT_EQ(seen.caseMax, 5u);
    EXPECT_EQ(seen.defaultPlace, 0x404u);
    // The selection hook emits nothing here, so the exit lies where the last body ended, at 404.
    EXPECT_EQ(ReadCodeWord(state, 0x402), 0xA404);
    EXPECT_EQ(state.blocks.currentKind, kWhileBlock);
    EXPECT_EQ(state.blocks.exits.count, 1); // only the loop's own condition exit
    const std::vector<std::string> expected = {"error A0200: error - reused case value.",
                                               "error A0201: syntax error - more than one default."};
    std::vector<std::string> texts;
    for (const auto& m : host.located)
        texts.push_back(m.text);
    EXPECT_EQ(texts, expected);
}

TEST_F(StructuredStatementTest, MisplacedStatementsAreRefusedAndChangeNothing)
{
    const std::string aelse = "error A0186: syntax error - expected \"if\" before .ELSExx / .ENDIF.";
    const std::string aswitch = "error A0190: syntax error - missing SWITCH before CASE DEFAULT ENDS.";
    const std::string abreak = "error A0191: syntax error - missing WHILE\\REPEAT\\SWITCH before BREAK.";
    // The rows with a routine show that BREAK does not look past it to the WHILE outside, whether
    // the routine itself is current or has an IF open in it. CONTINUE likewise finds no loop in a
    // lone SWITCH.
    const struct {
        // Opened from left to right, so the last kind is the innermost.
        std::vector<int> open;
        DirectiveHandler handler;
        std::string text;
    } cases[] = {
        {{}, ElseStatement, aelse},
        {{kWhileBlock}, ElseIfStatement, aelse},
        {{kIfBlock, kSwitchBlock}, EndIfStatement, aelse},
        {{kRepeatBlock}, EndWhileStatement, "error A0188: syntax error - missing WHILE before ENDW."},
        {{kWhileBlock}, UntilStatement,
         "error A0189: syntax error - missing REPEAT before UNTIL/ UNTILDZ/UNTILIZ."},
        {{}, UntilDzStatement, "error A0189: syntax error - missing REPEAT before UNTIL/ UNTILDZ/UNTILIZ."},
        {{}, CaseStatement, aswitch},
        {{kSwitchBlock, kIfBlock}, DefaultStatement, aswitch},
        {{kWhileBlock}, EndSwitchStatement, aswitch},
        {{kIfBlock}, BreakStatement, abreak},
        {{kWhileBlock, kRoutineBlock, kIfBlock}, BreakStatement, abreak},
        {{kWhileBlock, kRoutineBlock}, BreakStatement, abreak},
        {{kSwitchBlock}, ContinueStatement, "error A0192: syntax error - missing WHILE\\REPEAT before CONTINUE"},
    };
    for (const auto& c : cases) {
        // Drops the fixture's hooks as well; the handlers refuse before they would need one.
        ResetBlockEngine(state);
        host.located.clear();
        At(0x500);
        for (int kind : c.open)
            PushBlock(state, kind);
        // Taken after the pushes, which use up nodes themselves, so that a later difference can
        // only come from the handler.
        const int kind = state.blocks.currentKind;
        const uint32_t used = state.blocks.usedNodes;
        c.handler(state, nullptr);
        ASSERT_EQ(host.located.size(), 1u) << c.text;
        EXPECT_EQ(host.located[0].text, c.text);
        EXPECT_EQ(state.blocks.currentKind, kind) << c.text;
        EXPECT_EQ(state.blocks.usedNodes, used) << c.text;
        EXPECT_EQ(state.code.programCounter, 0x500u) << c.text;
    }
    EXPECT_FALSE(state.code.assemblyOk);
}

} // namespace
} // namespace assembler
