// The debugger's part of a project file, through the project commands: the
// watch lists and register group, the breakpoints, the register breakpoint
// and the project lists, in this order; back when the project opens again.
#include "ide_core/ide_debugger.h"

#include "assembler/asm_state.h"
#include "assembler/error_table.h"
#include "assembler/memory_arena.h"
#include "assembler/testing/recording_host.h"
#include "build_commands/build_commands.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/temporary_folder.h"
#include "register_break/register_break_settings.h"
#include "watch/debug_lists.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

// The breakpoint table's section, as the breakpoint manager would write it.
class DebuggerWithBreakpoints : public IdeDebugger {
public:
    // Loading just remembers the entry and saving writes a fixed one, so a test can tell from
    // `loaded` that the section came back through the project file.
    void SerializeBreakpoints(bool load, platform::IniFile& file) override
    {
        if (load)
            loaded = file.ReadString("BREAK", "ITEM_1");
        else
            file.ReplaceSection("BREAK", {{"ITEM_1", "main.asm,5"}});
    }
    std::string loaded;
};

// Wires the assembler state, the debugger and the project commands together as real objects. The
// program folder and the register breaks are process-wide, so they are set up here and restored
// afterwards.
class IdeDebuggerTest : public ::testing::Test {
protected:
    IdeDebuggerTest() : saved(platform::ProgramFolder()), state(*memory, errors, host.Host())
    {
        platform::SetProgramFolder(programFolder.Path());
        assembler::ResetAsmCore(state);
        debugger.AttachAssembler(state);
        CurrentRegisterBreaks() = RegisterBreakSettings{};
    }
    // The body runs before the members are destroyed, so the old program folder is back before the
    // temporary one goes away.
    ~IdeDebuggerTest() override
    {
        CurrentRegisterBreaks() = RegisterBreakSettings{};
        platform::SetProgramFolder(saved);
    }

    // The order of the members matters, as they are initialised from top to bottom: `saved` reads
    // the old program folder before the constructor replaces it, `state` needs the memory, errors
    // and host above it, and `commands` takes the state, the project and the debugger.
    std::filesystem::path saved;
    platform::TemporaryFolder programFolder;
    platform::TemporaryFolder sources;
    std::unique_ptr<assembler::SimulatorMemory> memory = assembler::CreateSimulatorMemory();
    assembler::ErrorTable errors;
    assembler::testing::RecordingHost host;
    assembler::AsmState state;
    DebuggerWithBreakpoints debugger;
    ProjectLists project;
    BuildCommands commands{state, project, BuildHosts{nullptr, &debugger}};
};

TEST_F(IdeDebuggerTest, TheDebugStateGoesIntoTheProjectInItsOrder)
{
    sources.Write("main.asm", "; main\r\n");
    const std::string path = sources.Write("p.prj", "[LINK]\r\nITEM_1=main.asm\r\n").string();
    ASSERT_TRUE(commands.OpenProjectCommand(path));

    debugger::DebugLists& lists = *debugger.Lists();
    // The list number is in the upper 16 bits and the entry in the lower ones; the shift binds
    // tighter than the |, so this appends to list 0.
    debugger.SetWatchItem(0u << 16 | debugger::kAppendWatchEntry, "COUNT");
    debugger.SetWatchItem(0u << 16 | debugger::kAppendWatchEntry, "FLAGS");
    // Appending does not mark the list as changed, so the test does it; without the mark the list
    // would not be written.
    lists.Watch(0).dirty = debugger::kWatchChangedByWindow;
    lists.Watch(1).names = {"unsaved"}; // its window did not change it
    // The settings still have their default values; the flag alone makes the [Ram_Break] section
    // appear.
    CurrentRegisterBreaks().changed = true;
    ASSERT_TRUE(commands.CloseProject());
    // There is no [WATCH_1]: list 1 has a name but no change mark. The spelling of the keys is
    // part of the expected file text.
    EXPECT_EQ(sources.Read("p.prj"), "[LINK]\r\nITEM_1=main.asm\r\n"
                                     "[WATCH_0]\r\nVAR_0=COUNT\r\nVAR_1=FLAGS\r\n"
                                     "[BREAK]\r\nITEM_1=main.asm,5\r\n"
                                     "[Ram_Break]\r\nBreak1=RAM 0x0 RW Disable\r\n"
                                     "Condiction1=0xf 0xf >= 0x0 THEN >= 0x0\r\n");
    EXPECT_TRUE(lists.Watch(0).names.empty()) << "without a project the IDE state file's lists";

    ASSERT_TRUE(commands.OpenProjectCommand(path));
    EXPECT_EQ(lists.Watch(0).names, (std::vector<std::string>{"COUNT", "FLAGS"}));
    EXPECT_EQ(debugger.loaded, "main.asm,5");
    // Filling a list from the project does not count as a change, so closing again would not
    // rewrite it for that reason.
    EXPECT_EQ(lists.Watch(0).dirty, debugger::kWatchClean);
}

TEST_F(IdeDebuggerTest, ACleanWatchListWritesNothing)
{
    sources.Write("main.asm", "; main\r\n");
    const std::string path = sources.Write("p.prj", "[LINK]\r\nITEM_1=main.asm\r\n").string();
    ASSERT_TRUE(commands.OpenProjectCommand(path));
    debugger.SetWatchItem(debugger::kAppendWatchEntry, "COUNT");
    commands.SaveProjectDebugState();
    // The breakpoints are written without any change mark, whereas the watch list and the
    // untouched register breaks leave no section.
    EXPECT_EQ(sources.Read("p.prj"), "[LINK]\r\nITEM_1=main.asm\r\n[BREAK]\r\nITEM_1=main.asm,5\r\n");
}

} // namespace
} // namespace shell
