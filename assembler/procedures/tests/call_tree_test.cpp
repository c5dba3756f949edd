/*
 * Builds small call trees by hand and compares what the two builders insert and collapse, using a
 * visitor that writes down its calls.
 */
#include "asm_fixture.h"

#include "assembler/block_engine.h"
#include "assembler/procedures.h"
#include "assembler/symbol_lookup.h"

namespace assembler {
namespace {

// Records the items as a tree widget would hold them.
class RecordingTree : public CallTreeVisitor {
public:
    struct Item {
        uintptr_t parent;
        std::string name;
        uint32_t data;
        int level;
        int image;
        bool operator==(const Item&) const = default;
    };
    uintptr_t InsertItem(uintptr_t parent, const CallTreeItem& item, int image) override
    {
        items.push_back({parent, item.name, item.data, item.level, image});
        // Handles count up from 101 in the order of insertion, so the `parent` of a later item
        // tells which earlier one it hangs under.
        return items.size() + 100;
    }
    void CollapseItem(uintptr_t item) override { collapsed.push_back(item); }

    std::vector<Item> items;
    std::vector<uintptr_t> collapsed;
};

class CallTreeTest : public AsmFixture {
protected:
    CallTreeTest() { ResetBlockEngine(state); }
};

TEST_F(CallTreeTest, TheWalksInsertTheCallsBelowTheirEntryDepthFirst)
{
    SymbolRecord& sing = *CreateSymbol(state, "SING");
    sing.kind = kKindProcedure;
    AddProcedure(state, sing, {});
    // AddProcedure does not set `start`, and NameOfAddress needs it to find SING at 0x100.
    state.procedures.procedures[0].start = 0x100;
    SymbolRecord& loop = *CreateSymbol(state, "PLAYLOOP");
    loop.kind = kKindCodeLabel;
    loop.value = 0x200;

    // Parent 0 hangs both entry nodes under the root, with the addresses 0 and 8 that the builders
    // look for.
    const uint16_t main = AddCallTreeNode(state, 0, 0);
    const uint16_t interrupt = AddCallTreeNode(state, 0, 8);
    const uint16_t singNode = AddCallTreeNode(state, main, 0x100);
    const uint16_t loopNode = AddCallTreeNode(state, singNode, 0x200);
    AddCallTreeNode(state, loopNode, 0x100); // calls back into SING
    // No procedure or label lies at 0x300, so the item is named by the address itself.
    AddCallTreeNode(state, main, 0x300);
    AddCallTreeNode(state, interrupt, 0x200);

    RecordingTree tree;
    BuildCallTreeMain(state, tree, 7, 2);
    const std::vector<RecordingTree::Item> expected = {
        {7, "SING", 0x100, 0, 2},
        {101, "PLAYLOOP", 0x200, 1, 2},
        {102, "SING", 0x80000100, 2, 2}, // recursive: not expanded
        {7, "0x300", 0x300, 0, 2},
    };
    EXPECT_EQ(tree.items, expected);
    // PLAYLOOP (102) lies inside SING (101) and is collapsed first. Item 103 is recursive and 104
    // has no children, so neither is collapsed.
    EXPECT_EQ(tree.collapsed, (std::vector<uintptr_t>{102, 101}));

    RecordingTree interruptTree;
    BuildCallTreeInterrupt(state, interruptTree, 9, 3);
    // PLAYLOOP is at level 0 here, because each walk starts with an empty path, and it has no
    // children since this is a separate node.
    EXPECT_EQ(interruptTree.items, (std::vector<RecordingTree::Item>{{9, "PLAYLOOP", 0x200, 0, 3}}));
}

// No node was added, so the root index is 0 and both builders return at once.
TEST_F(CallTreeTest, AnEmptyCallTreeInsertsNothing)
{
    RecordingTree tree;
    BuildCallTreeMain(state, tree, 1, 0);
    BuildCallTreeInterrupt(state, tree, 1, 0);
    EXPECT_TRUE(tree.items.empty());
}

} // namespace
} // namespace assembler
