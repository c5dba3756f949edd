// The InfoView's labels and the CallTree from a real build.
#include "tree_printer.h"

#include "workspace/label_tree.h"

#include "console_host.h"

#include "assembler/asm_state.h"
#include "assembler/build_driver.h"
#include "assembler/code_record.h"
#include "assembler/layer_wiring.h"
#include "assembler/symbol_lookup.h"
#include "platform/paths.h"
#include "platform/temporary_folder.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>

namespace shell {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

class LabelTreeTest : public ::testing::Test {
protected:
    LabelTreeTest() : saved(platform::ProgramFolder()), console(stdout, 0),
                      state(*memory, errors, console.Host(debugger, nullptr))
    {
        for (const char* name : {"VARLO40K.INI", "DEMO16.SYM", "DEMO16.H", "SPHTST.OK"})
            fs::copy_file(fs::path(AMBREL_SOURCE_DIR) / "samples" / name, programFolder.Path() / name);
        platform::SetProgramFolder(programFolder.Path());
        assembler::WireAssemblerLayers(state);
    }
    ~LabelTreeTest() override { platform::SetProgramFolder(saved); }

    // Lines 4 to 8: zeta, Alpha, mid.
    bool Build()
    {
        sources.Write("t.asm", ".NEW_SYNTAX\nCHIP DEMO16A\nProgram\nzeta:\n MOV R0, #0\nAlpha:\n JMP zeta\nmid:\n"
                               " JMP Alpha\n");
        return assembler::BuildProject(state, sources / "t.asm");
    }

    fs::path saved;
    platform::TemporaryFolder programFolder;
    platform::TemporaryFolder sources;
    ConsoleAsmHost console;
    assembler::NullDebuggerHooks debugger;
    assembler::ErrorTable errors;
    std::unique_ptr<assembler::SimulatorMemory> memory = assembler::CreateSimulatorMemory();
    assembler::AsmState state;
};

TEST_F(LabelTreeTest, FoldersStayEmptyUntilABuild)
{
    EXPECT_THAT(testing::TreeLines(BuildLabelTree("", nullptr, LabelOrder::ByName)), ElementsAre("No Project"));
    EXPECT_THAT(testing::TreeLines(BuildLabelTree("/s/t.asm", nullptr, LabelOrder::ByName)),
                ElementsAre("t information", "  Code Label", "  Data Label"));
}

TEST_F(LabelTreeTest, LabelsSortByNameOrByLocation)
{
    ASSERT_TRUE(Build());
    // Data labels come from module files only: one made by hand stands in.
    assembler::SymbolRecord& data = *assembler::CreateSymbol(state, "Buffer");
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
