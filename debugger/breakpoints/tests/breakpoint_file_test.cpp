// The project file's breakpoint sections: what a save writes, and what a
// load takes from hand-edited or damaged values.
#include "breakpoint_fakes.h"

#include "platform/ini_file.h"
#include "platform/recording_presenter.h"
#include "platform/temporary_folder.h"
#include "project/project_lists.h"

#include <gtest/gtest.h>

namespace debugger {
namespace {

// Each test has its own folder with two sources and a project file. The manager stays unbound, so
// the toggles change only its table and never ask the target.
class BreakpointFileTest : public ::testing::Test, public FakeBreakpointWiring {
protected:
    BreakpointFileTest()
    {
        main = (folder / "MAIN.ASM").string();
        other = (folder / "OTHER.ASM").string();
        folder.Write("MAIN.ASM", "");
        folder.Write("OTHER.ASM", "");
        project.buildTarget = folder.Write("demo.prj", "[LINK]\nITEM_1=MAIN.ASM\n").string();
        project.projectFolder = folder.Path().string() + "/";
        project.projectOpen = true;
    }
    // Read in binary, so the comparison covers the exact bytes, line ends included.
    std::string ProjectText()
    {
        std::ifstream in(project.buildTarget, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // What a load makes of [BREAKPOINT] beside a list of MAIN.ASM and OTHER.ASM.
    void LoadRows(const std::string& rows)
    {
        // Rows count files from 0 while the keys count from 1: file 0 is ITEM_1, MAIN.ASM.
        folder.Write("demo.prj", "[BREAKFILE]\nITEM_1=MAIN.ASM\nITEM_2=OTHER.ASM\n[BREAKPOINT]\n" + rows);
        manager.SerializeBreakpoints(true, project);
    }
    // One text per used row: file, line, on or off, H or S, count, type. A row that was refused or
    // freed leaves no text, so the list also checks how many were taken.
    std::vector<std::string> RowTexts()
    {
        std::vector<std::string> texts;
        for (int r = 0; r < kBreakpointRows; ++r) {
            const BreakpointRow row = manager.Rows().Row(r);
            if (row.Used())
                texts.push_back(std::to_string(row.file) + " " + std::to_string(row.line) + " " +
                                (row.enabled ? "on" : "off") + " " + (row.hardware ? "H" : "S") + " " +
                                std::to_string(row.count) + " " + std::to_string(row.type));
        }
        return texts;
    }

    platform::TemporaryFolder folder;
    platform::ScopedRecordingPresenter messages;
    std::string main, other;
    shell::ProjectLists project;
};

TEST_F(BreakpointFileTest, SaveWritesTheFilesAndOneKeyPerUsedRowThenEmptiesTheTable)
{
    // The slot goes in as 0 for a line without a breakpoint and comes back as row + 1, so it is
    // reset before each new line.
    int slot = 0;
    manager.ToggleBreakpointAtLine(other, 3, slot, false);
    slot = 0;
    manager.ToggleBreakpointAtLine(main, 12, slot, false);
    manager.SetBreakpointLine(0, 0, 2); // OTHER.ASM's row freed: its file goes from the list
    manager.SerializeBreakpoints(false, project);
    // MAIN.ASM was file 1 in row 1. With OTHER.ASM gone it is saved as file 0, under ITEM_0, its
    // two set flags written as -1.
    EXPECT_EQ(ProjectText(), "[LINK]\nITEM_1=MAIN.ASM\n[BREAKFILE]\nITEM_1=MAIN.ASM\n[BREAKPOINT]\nITEM_0=0_12_-1_-1_2_0\n");
    EXPECT_TRUE(manager.Rows().Empty());
    EXPECT_TRUE(manager.Rows().Files().empty());
}

TEST_F(BreakpointFileTest, ASavedTableWithAGapReloadsClosed)
{
    for (int line : {4, 8, 9}) {
        int slot = 0;
        manager.ToggleBreakpointAtLine(main, line, slot, false);
    }
    manager.SetBreakpointLine(0, 1, 2);
    manager.SetRowEnabled(2, false);
    manager.SerializeBreakpoints(false, project);
    // The save emptied the table, so what is checked below came from the file.
    manager.SerializeBreakpoints(true, project);
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"0 4 on H 2 0", "0 9 off H 2 0"}));
    EXPECT_EQ(manager.Rows().Files().size(), 1u);
    EXPECT_EQ(manager.Rows().Files()[0].path, main);
}

TEST_F(BreakpointFileTest, LoadingSkipsEachBadValueAndStopsAtTheFirstMissingKey)
{
    LoadRows("ITEM_0=0_12_-1_-1_2_0\n"
             "ITEM_1=0_13_-1_-1_2\n"       // five numbers
             "ITEM_2=2_14_-1_-1_2_0\n"     // no third file
             "ITEM_3=0_0_-1_-1_2_0\n"      // line 0
             "ITEM_4=0_15_-1_-1_2_2\n"     // type 2
             "ITEM_5=0_16_-1_-1_2_3\n"     // type 3
             "ITEM_6=0_17_-1_-1_256_0\n"   // count above 255
             "ITEM_7=0_18_-1_-1_1_1\n"     // a count trigger below 2
             "ITEM_8=0_12_0_0_2_0\n"       // MAIN.ASM line 12 again
             "ITEM_9=-1_19_-1_-1_2_0\n"    // a file index below 0
             "ITEM_10=0_20_-1_-1_2_0x\n"   // not a number
             "ITEM_11=1_5_0_0_255_1\n"
             "ITEM_13=0_30_-1_-1_2_0\n");  // after the gap at ITEM_12
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"0 12 on H 2 0", "1 5 off S 255 1"}));
}

TEST_F(BreakpointFileTest, WithoutAnOpenProjectSaveOnlyEmptiesTheTableAndLoadDoesNothing)
{
    project.projectOpen = false;
    int slot = 0;
    manager.ToggleBreakpointAtLine(main, 12, slot, false);
    // The row must survive this: a load that emptied the table first would fail the next check.
    manager.SerializeBreakpoints(true, project);
    EXPECT_FALSE(manager.Rows().Empty());
    manager.SerializeBreakpoints(false, project);
    EXPECT_TRUE(manager.Rows().Empty());
    EXPECT_EQ(ProjectText(), "[LINK]\nITEM_1=MAIN.ASM\n");
}

} // namespace
} // namespace debugger
