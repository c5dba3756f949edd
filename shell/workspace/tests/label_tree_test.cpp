// The InfoView's labels and the CallTree from a real build.
#include "tree_printer.h"

#include "workspace/label_tree.h"

#include "small_build.h"

#include "assembler/code_record.h"
#include "assembler/symbol_lookup.h"

#include <gmock/gmock.h>

namespace shell {
namespace {

using ::testing::ElementsAre;

// Checks the trees that BuildLabelTree and BuildCallTree make, printed as indented lines by
// TreeLines. Tests that need symbols first call Build, which assembles a small program into the
// state the tree builders read. The other test passes a null state and gets the folders alone.
class LabelTreeTest : public ::testing::Test {
protected:
    bool Build() { return build.Build(); }

    testing::SmallBuild build;
    assembler::AsmState& state = build.state;
    platform::TemporaryFolder& sources = build.sources;
};

TEST_F(LabelTreeTest, FoldersStayEmptyUntilABuild)
{
    // With an empty path the tree is the single "No Project" line; a path without a state still
    // gives both label folders.
    EXPECT_THAT(testing::TreeLines(BuildLabelTree("", nullptr, LabelOrder::ByName)), ElementsAre("No Project"));
    EXPECT_THAT(testing::TreeLines(BuildLabelTree("/s/t.asm", nullptr, LabelOrder::ByName)),
                ElementsAre("t information", "  Code Label", "  Data Label"));
}

TEST_F(LabelTreeTest, LabelsSortByNameOrByLocation)
{
    ASSERT_TRUE(Build());
    // Data labels come from module files only: one made by hand stands in.
    assembler::SymbolRecord& data = *assembler::CreateSymbol(state, "Buffer");
    // Kind and definition are set by hand because the program in SmallBuild defines code labels
    // only.
    data.kind = assembler::kKindDataAddress;
    data.definition = assembler::PackSourcePosition(1, 12);

    TreeNode root = BuildLabelTree((sources / "t.asm").string(), &state, LabelOrder::ByName);
    EXPECT_THAT(testing::TreeLines(root), ElementsAre("t infomatiom", "  Code Label", "    Alpha", "    mid",
                                                      "    zeta", "  Data Label", "    Buffer"));
    EXPECT_EQ(root.children[0].children[0].data, assembler::PackSourcePosition(0, 6));

    SortLabelFolders(root, LabelOrder::ByLocation);
    EXPECT_THAT(testing::TreeLines(root.children[0]), ElementsAre("Code Label", "  zeta", "  Alpha", "  mid"));
}

TEST_F(LabelTreeTest, CallTreeHasItsTwoFolders)
{
    ASSERT_TRUE(Build());
    EXPECT_THAT(testing::TreeLines(BuildCallTree((sources / "t.asm").string(), &state)),
                ElementsAre("t Call_Tree", "  Main Code", "  Interrupt"));
}

} // namespace
} // namespace shell
