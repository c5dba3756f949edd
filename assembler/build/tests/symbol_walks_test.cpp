// The walks of the workspace tree and the debugger over a symbol table that
// assembling a small source left.
#include "wired_fixture.h"

#include "assembler/chip_names.h"
#include "assembler/symbol_lookup.h"
#include "assembler/symbol_services.h"
#include "assembler/symbol_walks.h"

#include <gmock/gmock.h>

namespace assembler {
namespace {

using ::testing::ElementsAre;

// The defaulted comparison lets ElementsAre match whole items, parent and image included.
struct TreeItem {
    uintptr_t parent;
    std::string text;
    uint32_t data;
    int image;
    bool operator==(const TreeItem&) const = default;
};

// Keeps what the walks append, in order. The text is copied because a string_view does not own its
// characters.
class RecordingTree : public LabelTreeSink {
public:
    void AppendItem(uintptr_t parent, std::string_view text, uint32_t data, int image) override
    {
        items.push_back({parent, std::string(text), data, image});
    }
    std::vector<TreeItem> items;
};

// Lines 3 to 8 of t.asm (file 0).
constexpr const char* kSource = "V1 EQU 3\n"
                                "V2 EQU 5\n"
                                "Start:\n"
                                "        CAJE V1 Start\n"
                                "Later:  CAJE V2 Later\n"
                                "        CAJE #V1 Start\n";

class SymbolWalksTest : public WiredFixture {
protected:
    // Runs one walk from a fresh cursor until the step function returns no name, and collects
    // copies of the names in the order given.
    template <typename Cursor, typename Next> std::vector<std::string> Walk(Next next)
    {
        std::vector<std::string> names;
        Cursor cursor;
        while (std::optional<std::string_view> name = next(state, cursor))
            names.emplace_back(*name);
        return names;
    }
};

TEST_F(SymbolWalksTest, DataSymbolsAreTheConstantsUsedAsRam)
{
    // V1 and V2 are each an operand of CAJE without the #, which is what lists them. V1 appears
    // once although #V1 uses it as well, and the labels stay out. The later definition comes
    // first.
    ASSERT_TRUE(Build(kSource)) << ::testing::PrintToString(Errors());
    const auto walk = [this] { return Walk<DataSymbolCursor>(NextDataSymbol); };
    EXPECT_THAT(walk(), ElementsAre("V2", "V1"));
    EXPECT_THAT(walk(), ElementsAre("V2", "V1")); // the end starts the walk over
}

// Each register, then its bits (the newest first).
TEST_F(SymbolWalksTest, IoNamesOnceTheDebuggerLinkedThem)
{
    ASSERT_TRUE(Build(" NOP\n", "DEMO16A")) << ::testing::PrintToString(Errors());
    // The build alone leaves this walk empty; the register names can be walked only after
    // LinkIoSymbols has run.
    EXPECT_TRUE(Walk<IoNameCursor>(NextIoRegisterName).empty());
    LinkIoSymbols(state);
    const auto walk = [this] { return Walk<IoNameCursor>(NextIoRegisterName); };
    EXPECT_THAT(walk(), ElementsAre("PA", "KEYS", "PB", "LED", "PC", "TMR", "TCON", "TMR_ON", "INTE", "TMR_IE",
                                    "INTF", "TMR_IF"));
    // Walking again after a finished walk yields the full list once more, not an empty or partial
    // one.
    EXPECT_EQ(walk().size(), 12u);
}

TEST_F(SymbolWalksTest, LabelsGoUnderTheirFolder)
{
    ASSERT_TRUE(Build(kSource));
    RecordingTree tree;
    AddCodeLabelsToTree(state, tree, 7, 4);
    EXPECT_THAT(tree.items, ElementsAre(TreeItem{7, "Later", PackSourcePosition(0, 7), 4},
                                        TreeItem{7, "Start", PackSourcePosition(0, 5), 4}));

    // Data labels come only from module files.
    SymbolRecord& data = *CreateSymbol(state, "Buffer");
    // Made by hand, with a definition in file 1, to show that the position is passed on even when
    // it is not in the assembled source.
    data.kind = kKindDataAddress;
    data.definition = PackSourcePosition(1, 12);
    tree.items.clear();
    AddDataLabelsToTree(state, tree, 9, 3);
    EXPECT_THAT(tree.items, ElementsAre(TreeItem{9, "Buffer", PackSourcePosition(1, 12), 3}));

    // The tree walk follows the list, so a label unlinked from it is no longer added while the
    // other label stays.
    UnlinkListRecord(state, *FindSymbolOfKind(state, "Later", kKindCodeLabel));
    tree.items.clear();
    AddCodeLabelsToTree(state, tree, 7, 4);
    EXPECT_THAT(tree.items, ElementsAre(TreeItem{7, "Start", PackSourcePosition(0, 5), 4}));
}

TEST_F(SymbolWalksTest, TheInspectedSymbolGivesItsDefinition)
{
    ASSERT_TRUE(Build(kSource));
    // Zero means that no symbol has been inspected yet.
    EXPECT_EQ(GetInspectedSymbolPos(state), 0u);
    NoteInspectedSymbol(state, *FindSymbolOfKind(state, "Later", kKindCodeLabel));
    EXPECT_EQ(GetInspectedSymbolPos(state), PackSourcePosition(0, 7));
    // The same source defines Later again at the same place, so the zero that follows comes from
    // the new build dropping the noted symbol, not from the name having gone.
    ASSERT_TRUE(Build(kSource)); // a new build forgets it
    EXPECT_EQ(GetInspectedSymbolPos(state), 0u);
}

} // namespace
} // namespace assembler
