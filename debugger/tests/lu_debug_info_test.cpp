/*
 * Drives LuDebugInfo from outside, through real files in a temporary program folder. The fixture
 * writes the settings file and a sample .DBG there, and a test then calls Load and reads the
 * tables, configuration, chip values and variables back through the getters. Two flags report on a
 * load: the global LuDebugInfoStale, which a successful load clears, and TakeNewData, which
 * answers true once after it. Later tests load a second time on the same object to show what is
 * replaced and what is carried over.
 */
#include "testsupport/test_folders.h"
#include "lu_debug_info/lu_debug_info.h"

#include "platform/paths.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace debugger {
namespace {

// Reads in binary, so line ends reach the test as they are stored. A file that can't be opened
// gives an empty string, not an error, so a wrong name shows up later as failed expectations.
std::string Fixture(const std::string& name)
{
    std::ifstream in(std::string(testsupport::kTestFixtures) + "/tests/fixtures/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A program folder of its own with the settings file (named in another
// case, as a copy from elsewhere may be) and the sample .DBG.
class LuDebugInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program folder is process-wide state, so the old one is kept before the next line
        // replaces it.
        savedProgramFolder_ = platform::ProgramFolder();
        platform::SetProgramFolder(folder_.Path());
        folder_.Write("LUDEBUGGING.INI", Fixture("LuDebugging.ini"));
        dbgPath_ = folder_.Write("build/sample.DBG", Fixture("sample.DBG")).string();
        info_.SetDeviceCpuTypeSource([] { return std::string("TQ40K"); });
        // Set to true before each test, whatever an earlier one left behind, so that a later false
        // proves that Load cleared it.
        LuDebugInfoStale = true;
    }
    // Runs before folder_ is destroyed, so the process doesn't keep pointing at a deleted folder.
    void TearDown() override { platform::SetProgramFolder(savedProgramFolder_); }

    // The Lu lines of the breakpoints in the order NextBreakpoint gives them; the walk runs to its
    // false answer, and an empty list means there are none.
    std::vector<std::uint32_t> BreakpointLines()
    {
        std::vector<std::uint32_t> lines;
        LuBreakpointPosition position;
        while (info_.NextBreakpoint(position))
            lines.push_back(position.line);
        return lines;
    }

    // Declared first and so destroyed last: the files outlast info_.
    platform::TemporaryFolder folder_;
    std::filesystem::path savedProgramFolder_;
    std::string dbgPath_;
    LuDebugInfo info_;
};

TEST_F(LuDebugInfoTest, StartsWithTheDefaults)
{
    EXPECT_TRUE(info_.IniFileExists());
    // The answer carries the name as it stands on disk, in capitals, not the spelling of the
    // fixture.
    EXPECT_EQ(info_.SettingsFilePath(), folder_ / "LUDEBUGGING.INI");
    EXPECT_EQ(info_.GetDebounce(), 16);
    EXPECT_EQ(info_.GetIrConfig(), "Disable");
    EXPECT_EQ(info_.GetRandomLimit(0), 0);
    EXPECT_EQ(info_.GetMemory4BitModeSize(), 16u);
    EXPECT_EQ(info_.GetMemory8BitModeSize(), 8u);
    EXPECT_EQ(info_.GetMemoryStartAddr(), 48u);
    EXPECT_EQ(info_.GetIrInMemoryMap(), 78u);
    EXPECT_EQ(info_.GetWidestName(), 10u);
    EXPECT_EQ(info_.GetVariableCount(), 0u);
    // With no variables loaded even index 0 is out of range, and the answer is a null pointer.
    EXPECT_EQ(info_.GetVariable(0), nullptr);
    EXPECT_EQ(info_.GetInputStateGroup(0), nullptr);
    EXPECT_FALSE(info_.TakeNewData());
}

TEST_F(LuDebugInfoTest, LoadReadsTheDbgTheChipSectionAndTheVariables)
{
    info_.Load(dbgPath_);

    EXPECT_FALSE(LuDebugInfoStale);
    // The first call takes the notice and resets it, so the second answers false until another
    // load succeeds.
    EXPECT_TRUE(info_.TakeNewData());
    EXPECT_FALSE(info_.TakeNewData());
    EXPECT_EQ(info_.LastPath(), dbgPath_);

    EXPECT_EQ(info_.Tables().Commands().size(), 4u);
    EXPECT_EQ(info_.AsmLineOfSource(5, 12), 121u);
    LuLineEntry position;
    ASSERT_TRUE(info_.SourceOfAsmLine(130, position));
    EXPECT_EQ(position.luLine, 7u);
    EXPECT_EQ(info_.LuLineOfInlineAsm(131), 11u);
    EXPECT_TRUE(info_.IsStepIntoEntry(130));
    EXPECT_TRUE(info_.IsStepTarget(140));

    EXPECT_EQ(info_.GetRandomLimit(1), -2);
    EXPECT_EQ(info_.GetRandomLimit(3), 0);
    EXPECT_EQ(info_.GetDebounce(), 20);
    EXPECT_EQ(info_.GetIrConfig(), "Rec");
    EXPECT_EQ(info_.GetKeyScanValue(), 8u);
    EXPECT_EQ(info_.GetKeyDirectValue(), 3u);
    ASSERT_NE(info_.GetInputStateGroup(1), nullptr);
    EXPECT_EQ(info_.GetInputStateGroup(1)->name, "PLAYING");
    // The sample has two groups, 0 and 1; an index equal to the count gives null, as it does for
    // the variables below.
    EXPECT_EQ(info_.GetInputStateGroup(2), nullptr);

    // [TQ40K] of the settings, named by CPU_TYPE in the .DBG
    EXPECT_EQ(info_.GetMemory4BitModeSize(), 24u);
    EXPECT_EQ(info_.GetPorts(), (std::vector<std::string>{"P0", "P1", "P2", "PORT_LONGNAME"}));
    EXPECT_EQ(info_.GetInputPorts(), (std::vector<std::string>{"P1", "P2"}));
    EXPECT_EQ(info_.GetOutputPorts(), std::vector<std::string>{"P0"});
    EXPECT_EQ(info_.GetInputStateMemMap(), (std::vector<std::uint32_t>{80, 81}));
    // PORT_LONGNAME has 13 characters, more than the starting width of 10.
    EXPECT_EQ(info_.GetWidestName(), 13u);

    EXPECT_EQ(info_.GetVariableCount(), 6u);
    ASSERT_NE(info_.GetVariable(3), nullptr);
    EXPECT_EQ(info_.GetVariable(3)->name, "p1Keys");
    // Both parts come from the chip's section, so this also shows that the CPU type reached the
    // variable reader.
    EXPECT_EQ(info_.GetVariable(3)->parts.size(), 2u);
    EXPECT_EQ(info_.GetVariable(6), nullptr);
}

TEST_F(LuDebugInfoTest, MissingFilesLeaveEverythingAsItWas)
{
    // The settings file is still there in this step; further down the .DBG exists and the settings
    // don't. Either one missing is enough to stop a load.
    info_.Load((folder_ / "build/none.DBG").string());
    EXPECT_TRUE(info_.LastPath().empty());

    std::filesystem::remove(folder_ / "LUDEBUGGING.INI");
    EXPECT_FALSE(info_.IniFileExists());
    info_.Load(dbgPath_);
    EXPECT_TRUE(info_.LastPath().empty());
    EXPECT_EQ(info_.AsmLineOfSource(5, 12), 0u);
    // Still true from SetUp: a load that gave up must not mark the data as fresh.
    EXPECT_TRUE(LuDebugInfoStale);
    EXPECT_FALSE(info_.TakeNewData());
}

// A .DBG that is a FIFO is passed over at once, as a missing one is.
TEST_F(LuDebugInfoTest, ADbgThatIsNoFileIsNotWaitedOn)
{
    // Opening a FIFO for reading normally blocks until a writer comes, and none does here, so a
    // load that opened it that way would hang the test.
    ASSERT_EQ(::mkfifo((folder_ / "build/pipe.DBG").c_str(), 0600), 0);
    info_.Load((folder_ / "build/pipe.DBG").string());
    EXPECT_TRUE(info_.LastPath().empty());
    EXPECT_FALSE(info_.TakeNewData());
}

// A damaged variable count costs the variables only: the .DBG still loads,
// and the reason is there for the window to show.
TEST_F(LuDebugInfoTest, ADamagedVariableCountLeavesTheRestOfTheLoad)
{
    std::string settings = Fixture("LuDebugging.ini");
    // 7 is the length of "Count=6"; the rest of the file stays as it is.
    settings.replace(settings.find("Count=6"), 7, "Count=2147483647");
    folder_.Write("LUDEBUGGING.INI", settings);
    info_.Load(dbgPath_);
    EXPECT_TRUE(info_.TakeNewData());
    EXPECT_EQ(info_.AsmLineOfSource(5, 12), 121u);
    EXPECT_EQ(info_.GetVariableCount(), 0u);
    EXPECT_EQ(info_.GetVariable(0), nullptr);
    EXPECT_NE(info_.VariablesError().find("LUDEBUGGING.INI("), std::string::npos) << info_.VariablesError();
    EXPECT_NE(info_.VariablesError().find("Count=2147483647 is above the limit of 1024 variables"), std::string::npos);

    // A load of the repaired file brings the variables back and clears the earlier message.
    folder_.Write("LUDEBUGGING.INI", Fixture("LuDebugging.ini"));
    info_.Load(dbgPath_);
    EXPECT_EQ(info_.GetVariableCount(), 6u);
    EXPECT_TRUE(info_.VariablesError().empty());
}

TEST_F(LuDebugInfoTest, BreakpointsSurviveOnlyALoadOfTheSamePath)
{
    info_.Load(dbgPath_);
    int slot = 3;
    EXPECT_TRUE(info_.ToggleBreakpoint(121, 11, 4, slot));
    EXPECT_EQ(info_.GetBreakpointSlot(121), 3);

    info_.Load(dbgPath_);
    EXPECT_EQ(BreakpointLines(), std::vector<std::uint32_t>{4});

    // The same contents under another name: the path decides whether breakpoints are kept, not
    // what the file holds.
    std::string other = folder_.Write("build/other.dbg", Fixture("sample.DBG")).string();
    info_.Load(other);
    EXPECT_TRUE(BreakpointLines().empty());
    EXPECT_EQ(info_.GetBreakpointSlot(121), 0);

    EXPECT_TRUE(info_.ToggleBreakpoint(120, 2, 4, slot));
    info_.ClearBreakpoints();
    EXPECT_TRUE(BreakpointLines().empty());
}

// A load replaces the tables and lists; configuration values that the new
// file does not give keep their earlier values.
TEST_F(LuDebugInfoTest, ALoadReplacesTablesButKeepsUngivenConfiguration)
{
    info_.Load(dbgPath_);
    std::string smaller = folder_.Write("build/small.dbg",
                                        "[General]\r\nCPU_TYPE=TQ40\r\n"
                                        "[Configure]\r\nRand2=1\r\n"
                                        "[COMMAND]\r\n2,\t1,\t5,\t60,\r\n").string();
    info_.Load(smaller);

    EXPECT_EQ(info_.AsmLineOfSource(5, 12), 0u);
    EXPECT_EQ(info_.AsmLineOfSource(2, 1), 60u);
    EXPECT_FALSE(info_.IsStepIntoEntry(130));
    EXPECT_EQ(info_.LuLineOfInlineAsm(131), 0u);
    EXPECT_EQ(info_.GetInputStateGroup(0), nullptr);
    // 3 comes from the first .DBG. The second gives Rand2 alone, so index 2 changes to 1 and index
    // 0 stays.
    EXPECT_EQ(info_.GetRandomLimit(0), 3);
    EXPECT_EQ(info_.GetRandomLimit(2), 1);
    EXPECT_EQ(info_.GetDebounce(), 20);
    EXPECT_EQ(info_.GetKeyScanValue(), 8u);
    // [TQ40030A]: numbers it gives replace, the one it doesn't keeps [TQ40K]'s
    EXPECT_EQ(info_.GetMemory4BitModeSize(), 32u);
    // LoadChipSection appends to the lists it is given, so a load has to start from empty ones;
    // otherwise the four ports of [TQ40K] would still stand in front.
    EXPECT_EQ(info_.GetPorts(), (std::vector<std::string>{"P0", "P1"}));
    EXPECT_EQ(info_.GetInputStateMemMap(), (std::vector<std::uint32_t>{70, 71}));
    // Back to 10 from 13, since the long port name is gone. P1_OutStates, a variable of 12
    // characters, doesn't count towards this width.
    EXPECT_EQ(info_.GetWidestName(), 10u);
    EXPECT_EQ(info_.GetVariableCount(), 6u);
}

} // namespace
} // namespace debugger
