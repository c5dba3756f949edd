/*
 * Runs forward references from source text to their resolution, and tests the node pool on its
 * own. UseAt assembles an operand with an undefined name at a chosen address; a test then defines
 * or reports the symbol and checks the code words, the symbol record and the order of patching.
 * That order is collected in `patchedAt`, which the replaced patch function of kind 20 fills.
 */
#include "syntax_fixture.h"

#include "assembler/code_image.h"
#include "assembler/const_evaluator.h"
#include "assembler/node_pool.h"
#include "assembler/symbol_definitions.h"
#include "assembler/symbol_lookup.h"

#include <algorithm>

namespace assembler {
namespace {

// Field kind 20 of these tests patches the whole word and records the order.
std::vector<uint32_t> patchedAt;
void PatchWholeWord(AsmState& state, const FixupRecord& fixup)
{
    patchedAt.push_back(fixup.address);
    GetCodeWordPtr(state, fixup.address) = static_cast<uint16_t>(state.syntax.fixups.patchValue);
}

class FixupTest : public SyntaxFixture {
protected:
    FixupTest()
    {
        // The vector is global and would otherwise carry addresses over from the test before.
        patchedAt.clear();
        state.syntax.fieldKinds[20].patch = PatchWholeWord;
    }
    // An operand naming `text` at `pc`.
    void UseAt(uint32_t pc, const std::string& text)
    {
        // The counter is set before the statement runs, because the fixup record takes its address
        // from it.
        state.code.programCounter = pc;
        PushFileFrame(state, kFrameSource, platform::LargeFileBytes(text + "\n"), 0);
        Statement([&] { EvalOperandOfClass(state, 20); });
    }
    // Lists the field kinds in walk order without releasing the nodes, so the symbol can still be
    // used afterwards.
    std::vector<uint8_t> KindsOf(const SymbolRecord& symbol)
    {
        std::vector<uint8_t> kinds;
        WalkReferences(state, ReferencesOf(symbol), [&](FixupRecord& r) { kinds.push_back(r.FieldKind()); }, false);
        return kinds;
    }
};

TEST_F(FixupTest, ThreeUsesBeforeTheDefinitionArePatchedInUseOrder)
{
    Source("\n");
    UseAt(0x10, "FWD");
    UseAt(0x11, "FWD+0");
    UseAt(0x12, "FWD");
    SymbolRecord* symbol = FindSymbolOfKind(state, "FWD", kKindUndefined);
    ASSERT_NE(symbol, nullptr);
    const ReferenceHead* head = HeadAt(state, symbol->value);
    ASSERT_NE(head->firstChain, 0u);
    EXPECT_EQ(head->last, head->firstChain); // one chain node holds the second and third
    // The first use sits in the head node itself, not in the chain.
    EXPECT_EQ(head->record.address, 0x10u);

    DefineSymbol(state, *symbol, kKindCodeLabel, 0x123);
    EXPECT_EQ(patchedAt, (std::vector<uint32_t>{0x10, 0x11, 0x12}));
    for (uint32_t address : {0x10u, 0x11u, 0x12u})
        EXPECT_EQ(ReadCodeWord(state, address), 0x123);
    EXPECT_EQ(symbol->kind, kKindCodeLabel);
    EXPECT_EQ(symbol->value, 0x123u);
    EXPECT_EQ(state.syntax.fixups.nodes->UsedInCurrentBlock(), 2u); // marks cleared, bits kept until a sweep
}

TEST_F(FixupTest, AByteSelectSuffixAddsTransformAndRestoreRecords)
{
    Source("\n");
    // The flags 0x37 contain both 16 and 32, so the suffix is accepted whether or not an
    // instruction word is set.
    state.syntax.suffixes = {SuffixEntry{'H', 8, 0x37, 0xFF}, SuffixEntry{'L', 0, 0x37, 0xFF}};
    UseAt(0x20, "FWD$L");
    SymbolRecord* symbol = FindSymbolOfKind(state, "FWD", kKindUndefined);
    ASSERT_NE(symbol, nullptr);
    // `L` is entry 1, so its transform kind is 38 + 1 = 39. The parked field kind 20 follows, then
    // the restore kind 62.
    EXPECT_EQ(KindsOf(*symbol), (std::vector<uint8_t>{39, 20, 62}));
}

TEST_F(FixupTest, NoPatchingOnceTheAssemblyFailed)
{
    Source("\n");
    UseAt(0x10, "FWD");
    // The reference was recorded while the assembly was still good; only its patching is dropped,
    // and the symbol gets its value all the same.
    state.code.assemblyOk = false;
    SymbolRecord* symbol = FindSymbolOfKind(state, "FWD", kKindUndefined);
    DefineSymbol(state, *symbol, kKindCodeLabel, 0x55);
    EXPECT_TRUE(patchedAt.empty());
    EXPECT_EQ(symbol->value, 0x55u);
}

TEST_F(FixupTest, UndefinedAtTheEndIsReportedOnceAtTheFirstUse)
{
    Source("\n");
    UseAt(0x10, "LOST");
    UseAt(0x11, "LOST");
    SymbolRecord* symbol = FindSymbolOfKind(state, "LOST", kKindUndefined);
    ReportUndefinedSymbol(state, *symbol);
    // The first call released the list and zeroed the value, so this one finds no reference and
    // adds no message.
    ReportUndefinedSymbol(state, *symbol);
    ASSERT_EQ(host.located.size(), 1u);
    EXPECT_EQ(host.located[0].text, "\"LOST\" is Undefine !!!");
    EXPECT_EQ(host.located[0].line, 1u);
    EXPECT_FALSE(state.code.assemblyOk);
}

TEST_F(FixupTest, AScopeLabelResolvesOnlyTheReferencesOfItsScope)
{
    Source("\n");
    UseAt(0x05, "L");  // before the scope: stays with the old record
    UseAt(0x12, "L");
    SymbolRecord* symbol = FindSymbolOfKind(state, "L", kKindUndefined);
    // The scope ends at the program counter, so it covers 0x10 to 0x1F: the use at 0x12 is inside
    // and the one at 0x05 is not.
    state.code.programCounter = 0x20;
    SymbolRecord& label = DefineScopeLabel(state, *symbol, 0x10);
    EXPECT_EQ(patchedAt, std::vector<uint32_t>{0x12});
    EXPECT_NE(&label, symbol);
    EXPECT_EQ(label.kind, kKindScopeLabel);
    EXPECT_EQ(label.value, 0x20u);
    EXPECT_EQ(KindsOf(*symbol), std::vector<uint8_t>{20});
}

TEST_F(FixupTest, TheNodePoolReusesABlockOnlyWhenAQuarterIsFree)
{
    // Of 4096 nodes, 1025 released leave 3071 in use and the block is reused; 1024 leave 3072,
    // exactly three quarters, and a second block is made.
    for (size_t released : {1025u, 1024u}) {
        NodePool pool(32, 4096, [](const uint8_t* node) { return node[4] != 0; });
        std::vector<NodeHandle> nodes;
        for (int i = 0; i < 4096; ++i) {
            nodes.push_back(pool.Allocate());
            // The pool learns that a node is in use only from this byte, so the test sets it as a
            // filled record would.
            pool.At(nodes.back())[4] = 1;
        }
        // Every second node is released, starting with the first, which is why a reused block
        // hands out nodes[0] again.
        for (size_t i = 0; i < released; ++i)
            pool.At(nodes[i * 2])[4] = 0;
        const NodeHandle next = pool.Allocate();
        if (released == 1025) { // 3071 in use
            EXPECT_EQ(pool.BlockCount(), 1u);
            EXPECT_EQ(next, nodes[0]);
        } else {
            EXPECT_EQ(pool.BlockCount(), 2u);
        }
    }
}

TEST_F(FixupTest, AfterReleaseAllThePoolHandsOutZeroedElementsAsANewPoolWould)
{
    NodePool pool(32, 64, [](const uint8_t* node) { return node[4] != 0; });
    std::vector<NodeHandle> used;
    for (int i = 0; i < 150; ++i) { // three blocks, the last one partly
        used.push_back(pool.Allocate());
        // The pattern also makes the in-use byte nonzero, and any byte left over would show in the
        // zero count below.
        std::fill_n(pool.At(used.back()), 32, uint8_t{0xA5});
    }
    pool.At(used[10])[4] = 0; // released by its owner, its bytes left behind
    pool.ReleaseAll();

    NodePool fresh(32, 64, [](const uint8_t* node) { return node[4] != 0; });
    for (int i = 0; i < 150; ++i) {
        const NodeHandle handle = pool.Allocate();
        // A second pool that was never used gives the expected handles, so the order of allocation
        // is compared as well as the contents.
        ASSERT_EQ(handle, fresh.Allocate());
        EXPECT_EQ(std::count(pool.At(handle), pool.At(handle) + 32, 0), 32) << "element " << i;
        // Both pools get the same marks, which keeps their allocations in step.
        pool.At(handle)[4] = 1;
        fresh.At(handle)[4] = 1;
    }
}

TEST_F(FixupTest, DefinitionPositionsThatDoNotFitKeepTheOldOne)
{
    Source("\n");
    SymbolRecord* symbol = CreateSymbol(state, "P");
    state.currentPosition.file = 3;
    state.currentPosition.line = 7;
    StoreDefinitionPosition(state, *symbol);
    EXPECT_EQ(symbol->definition, PackSourcePosition(3, 7));
    // 0x100000 is the first line number that needs more than 20 bits, and 4096 below is the first
    // file number that needs more than 12.
    state.currentPosition.line = 0x100000;
    StoreDefinitionPosition(state, *symbol);
    // The line goes back to a small number, so that the file number alone causes the second
    // refusal.
    state.currentPosition.line = 9;
    state.currentPosition.file = 4096;
    StoreDefinitionPosition(state, *symbol);
    EXPECT_EQ(symbol->definition, PackSourcePosition(3, 7));
}

} // namespace
} // namespace assembler
