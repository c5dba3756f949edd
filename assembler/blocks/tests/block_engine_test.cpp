/*
 * Tests the node pool, its lists and the block stack directly, without the statement handlers.
 * Several tests read usedNodes as a leak check: it must be back at 0 once lists are cleared and
 * blocks closed. Errors are checked through the messages the recording host has gathered.
 */
#include "../../tests/asm_fixture.h"

#include "assembler/block_engine.h"
#include "assembler/code_image.h"

namespace assembler {
namespace {

using Located = testing::RecordingHost::Located;

class BlockEngineTest : public AsmFixture {
protected:
    // Each test starts with an empty pool, so the first allocation returns node 1.
    BlockEngineTest() { ResetBlockEngine(state); }
};

TEST_F(BlockEngineTest, TheAllocationAfter4095NodesIsAFatalStackOverflow)
{
    for (uint32_t i = 1; i < kEngineNodeCount; ++i)
        ASSERT_EQ(NodePoolAlloc(state, 0, 0), i);
    // Nodes 1 to 4095 are all taken. The refused call returns 0 and takes back its increment, so
    // usedNodes stays at 4095 instead of reaching 4096.
    EXPECT_EQ(NodePoolAlloc(state, 0, 0), 0);
    EXPECT_EQ(state.blocks.usedNodes, 4095u);
    ASSERT_EQ(host.located.size(), 1u);
    EXPECT_EQ(host.located[0].text, "error A0073: error - stack overflow, please check loop structures.");
    EXPECT_TRUE(state.diag.stopBuild);
}

TEST_F(BlockEngineTest, TheAllocationPositionWrapsToNodeOneNeverToNodeZero)
{
    for (uint32_t i = 1; i < kEngineNodeCount; ++i)
        NodePoolAlloc(state, 0, 0);
    NodePoolFree(state, 1);
    NodePoolFree(state, 4095);
    EXPECT_EQ(state.blocks.allocPosition, 1); // moved behind the last node
    // Only nodes 1 and 4095 are free. The first call starts at 1 and takes it; the second has to
    // pass the occupied nodes 2 to 4094.
    EXPECT_EQ(NodePoolAlloc(state, 7, 9), 1);
    EXPECT_EQ(NodePoolAlloc(state, 0, 0), 4095); // searched on from node 2
    EXPECT_EQ(state.blocks.nodes[1].next, 7);
    EXPECT_EQ(state.blocks.nodes[1].previous, 9);
    EXPECT_EQ(state.blocks.nodes[0].next, kFreeEngineNode);
}

TEST_F(BlockEngineTest, ListsPushAtTheEndAndPopTheLast)
{
    EngineList list;
    for (uint32_t v : {10u, 20u, 30u})
        PushListValue(state, list, v);
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(PopListValue(state, list), 30u);
    EXPECT_EQ(PopListValue(state, list), 20u);
    // The list still holds the 10, so the clear has one node to give back.
    ClearList(state, list);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(state.blocks.usedNodes, 0u);
}

TEST_F(BlockEngineTest, PopRestoresTheEnclosingBlocksWordsAndListsAndFreesItsNodes)
{
    state.code.programCounter = 0x100;
    PushBlock(state, kWhileBlock);
    PushListValue(state, state.blocks.exits, 0x105);
    state.code.programCounter = 0x110;
    PushBlock(state, kRepeatBlock);
    EXPECT_EQ(state.blocks.words.loopHead, 0x110u);
    // The WHILE's exits were saved by the push, so the REPEAT begins with an empty list.
    EXPECT_EQ(state.blocks.exits.count, 0);
    PushListValue(state, state.blocks.exits, 0x120);
    PushBlock(state, kSwitchBlock);
    EXPECT_EQ(state.blocks.depth, 3);
    PopBlock(state);
    // The first pop brought back the REPEAT's exits with 0x120; this one frees that node and
    // restores the WHILE's list with 0x105.
    PopBlock(state);
    EXPECT_EQ(state.blocks.currentKind, kWhileBlock);
    EXPECT_EQ(state.blocks.words.loopHead, 0x100u);
    ASSERT_EQ(state.blocks.exits.count, 1);
    EXPECT_EQ(state.blocks.nodes[state.blocks.exits.first].value, 0x105u);
    PopBlock(state);
    EXPECT_EQ(state.blocks.currentKind, kNoBlock);
    EXPECT_EQ(state.blocks.usedNodes, 0u);
}

TEST_F(BlockEngineTest, CloseBlocksReportsEachUnclosedBlockWhereItBeganAndStopsAfterTheRoutine)
{
    const uint16_t file = EnterSource("p.asm", "\n");
    const struct {
        int kind;
        uint32_t line;
    } blocks[] = {{kIfBlock, 3}, {kSwitchBlock, 4}, {kRepeatBlock, 5}, {kWhileBlock, 6}, {kPlainIfBlock, 7}};
    PushBlock(state, kIfBlock); // outside the routine: stays open
    PushBlock(state, kRoutineBlock);
    for (const auto& block : blocks) {
        state.code.programCounter = block.line * 2;
        state.memory.codeRecords[block.line * 2] = CodeRecord{block.line, file, 3, 0};
        PushBlock(state, block.kind);
    }
    CloseBlocks(state);
    const std::vector<Located> expected = {
        {"p.asm", 6, "error A0208: syntax error - missing \"ENDW\" before end of routine.", kError},
        {"p.asm", 5, "error A0207: syntax error - missing \"UNTIL / UNTILDZ\" before end of routine.", kError},
        {"p.asm", 4, "error A0210: syntax error - missing \"ENDS\" before end of routine.", kError},
        {"p.asm", 3, "error A0209: syntax error - missing \"ENDIF\" before end of routine.", kError},
    };
    EXPECT_EQ(host.located, expected);
    EXPECT_FALSE(state.code.assemblyOk);
    EXPECT_FALSE(state.diag.stopBuild);
    // Closing ended with the routine, so the IF opened before it is current again.
    EXPECT_EQ(state.blocks.currentKind, kIfBlock);
}

TEST_F(BlockEngineTest, NoOpenBlockIsTrueWithNoBlockOrOnlyTheRoutine)
{
    EXPECT_TRUE(NoOpenBlock(state));
    PushBlock(state, kRoutineBlock);
    EXPECT_TRUE(NoOpenBlock(state));
    PushBlock(state, kPlainIfBlock);
    EXPECT_FALSE(NoOpenBlock(state));
    CloseBlocks(state);
    EXPECT_TRUE(host.located.empty()); // the routine and kind 3 pop silently
    EXPECT_EQ(state.blocks.currentKind, kNoBlock);
    EXPECT_TRUE(NoOpenBlock(state));
}

} // namespace
} // namespace assembler
