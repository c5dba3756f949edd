/*
 * Tests device set-up, the search for the pre-include file and the resource list, with the
 * settings file in a temporary program folder. A fake ChipSetup takes the place of the instruction
 * set loader, so a test needs no chip tables and can make loading fail. ConfigureChip refuses a
 * second chip, so a test that configures again after a success calls ResetAsmCore first, unless
 * the refusal is what it checks.
 */
#include "assembler/chip_config.h"

#include "assembler/code_image.h"
#include "assembler/diagnostics.h"
#include "device_fixture.h"

#include <gtest/gtest.h>

namespace assembler {
namespace {

// Records what ConfigureChip hands over: the CPU type, and chipDefined as it stood when the chip
// tables were applied. The second value shows the order of steps, since it stays 0 if
// ApplyChipTables runs before chipDefined is set.
class FakeChipSetup : public ChipSetup {
public:
    bool LoadInstructionSet(AsmState&, std::string_view cpuType) override
    {
        loaded = std::string(cpuType);
        return loads;
    }
    void ApplyChipTables(AsmState& state) override { appliedTable = state.chip.chipDefined; }

    // Set to false, it makes ConfigureChip give up with INI_Error before it writes any chip field.
    bool loads = true;
    std::string loaded;
    uint32_t appliedTable = 0;
};

class ChipSetupTest : public DeviceFixture {
protected:
    // Replaces the fixture's whole settings file, so a key missing from `lines` is absent and does
    // not fall back to kTestDeviceSettings.
    void UseDevice(const std::string& lines)
    {
        programFolder.Write("VARLO40K.INI", "[DEMO16A]\r\nCPU_TYPE=DEMO16\r\n" + lines);
    }
    std::vector<std::string> Texts() const { return host.LocatedTexts(); }

    FakeChipSetup setup;
};

TEST_F(ChipSetupTest, SetsUpTheDeviceAndClearsItsImage)
{
    UseDevice("RAM_SIZE=512\r\nROM_SIZE=2K\r\nCODE_SIZE=4K\r\nTEST_CODE=DEMO16.H\r\nPLAY_USED=18\r\n");
    // Stale values at the last places the clearing must reach: ROM_SIZE=2K ends the code words at
    // 2047, while CODE_SIZE=4K ends the records and page words at 4095.
    memory->codeWords[0] = 0x1234;
    memory->codeWords[2047] = 0x1234;
    memory->codeWords[2048] = 0x5678; // beyond the ROM: left alone
    memory->codeRecords[4095].line = 9;
    memory->pageWords[4095] = 3;
    memory->usedBlocks[kUsedBlockWords - 1] = 1;

    ASSERT_TRUE(ConfigureChip(state, "demo16a", setup));

    EXPECT_EQ(setup.loaded, "DEMO16");
    EXPECT_EQ(setup.appliedTable, kFamilyTableId);
    EXPECT_EQ(state.code.chipName, "DEMO16A");
    EXPECT_EQ(state.code.romSize, 2048u);
    EXPECT_EQ(state.code.codeSize, 2048u); // silently reduced to the ROM size
    EXPECT_EQ(state.chip.ramSize, 512u);
    EXPECT_EQ(state.chip.audioMode, 18);
    EXPECT_EQ(state.chip.preIncludeName, "DEMO16.H");
    EXPECT_EQ(memory->codeWords[0], 0);
    EXPECT_EQ(memory->codeWords[2047], 0);
    EXPECT_EQ(memory->codeWords[2048], 0x5678);
    // ConfigureChip clears the image before it cuts codeSize to 2048; in the other order record
    // 4095 would survive.
    EXPECT_TRUE(memory->codeRecords[4095].IsEmpty()); // the whole code area of the setting
    EXPECT_EQ(memory->pageWords[4095], kNoPageWord);
    EXPECT_EQ(memory->usedBlocks[kUsedBlockWords - 1], 0u);
    EXPECT_TRUE(state.code.assemblyOk);
    EXPECT_TRUE(host.located.empty());
}

// Data words past CODE SIZE have records too (a link brings them from the
// module files), and another device had another code area: every record an
// earlier build wrote is cleared with the image, up to the code table's end.
TEST_F(ChipSetupTest, ClearsTheRecordsOfDataWordsPastCodeSize)
{
    // The 1M ROM leaves both code areas, 4K and 256K, at their full setting, as ConfigureChip cuts
    // the code size to the ROM size.
    const char* const device = "RAM_SIZE=512\r\nROM_SIZE=1M\r\nCODE_SIZE=4K\r\nTEST_CODE=DEMO16.H\r\nPLAY_USED=18\r\n";
    const struct {
        const char* what;
        const char* earlierDevice;
        std::vector<uint32_t> addresses;
        bool instruction;
    } rows[] = {
        {"data words past CODE SIZE", device, {4096u, kCodeTableSize - 1}, false},
        {"an instruction of a larger code area",
         "RAM_SIZE=512\r\nROM_SIZE=1M\r\nCODE_SIZE=256K\r\nTEST_CODE=DEMO16.H\r\nPLAY_USED=18\r\n",
         {kCodeTableSize - 1}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        UseDevice(row.earlierDevice);
        ResetAsmCore(state);
        ASSERT_TRUE(ConfigureChip(state, "demo16a", setup));
        state.currentPosition.SetPacked(PackSourcePosition(0, 9));
        for (uint32_t address : row.addresses) {
            state.code.programCounter = address;
            state.code.instructionWord = row.instruction;
            row.instruction ? EmitCodeWord(state, 1) : EmitDataWord(state, 1);
            // Without a record here, the check after the second set-up would pass with nothing to
            // clear.
            ASSERT_FALSE(memory->codeRecords[address].IsEmpty()) << address;
            memory->pageWords[address] = 3; // as a link places it beside its record
        }

        UseDevice(device);
        ResetAsmCore(state);
        // The code size is 4096 again, so ClearCodeImage gets to address 4096 and beyond only
        // through recordsEnd, which it uses when that is the larger of the two.
        ASSERT_TRUE(ConfigureChip(state, "demo16a", setup));

        for (uint32_t address : row.addresses) {
            EXPECT_TRUE(memory->codeRecords[address].IsEmpty()) << address;
            EXPECT_EQ(memory->pageWords[address], kNoPageWord) << address;
        }
    }
}

TEST_F(ChipSetupTest, RefusesWhatTheDeviceCannotHold)
{
    // The first row fails in ReadDeviceSettings, as 513 is one above the RAM limit. The second has
    // sizes within their limits and fails in LoadInstructionSet. Both end in the same message.
    const struct {
        const char* lines;
        bool loads;
        const char* message;
    } cases[] = {
        {"RAM_SIZE=513\r\nROM_SIZE=64K\r\nCODE_SIZE=4K\r\n", true,
         "error A0077: error - incorrect ini file, stopping compilation."},
        {"RAM_SIZE=256\r\nROM_SIZE=64K\r\nCODE_SIZE=4K\r\n", false,
         "error A0077: error - incorrect ini file, stopping compilation."},
    };
    for (const auto& c : cases) {
        host.located.clear();
        ResetAsmCore(state);
        UseDevice(c.lines);
        setup.loads = c.loads;
        EXPECT_FALSE(ConfigureChip(state, "DEMO16A", setup)) << c.lines;
        EXPECT_EQ(Texts(), std::vector<std::string>{c.message}) << c.lines;
        EXPECT_TRUE(state.diag.stopBuild) << c.lines;
        // Both refusals come before chipDefined is written, so a failed set-up does not count as a
        // defined chip.
        EXPECT_EQ(state.chip.chipDefined, 0u) << c.lines;
    }
}

TEST_F(ChipSetupTest, UnknownDeviceAndSecondChipAreFatal)
{
    // A section that does not exist yields an empty CPU_TYPE, which is reported as an unsupported
    // device and not as a faulty settings file.
    EXPECT_FALSE(ConfigureChip(state, "NOSUCH", setup));
    EXPECT_EQ(Texts(), std::vector<std::string>{"error A0082: error - unsupported device."});

    ResetAsmCore(state);
    host.located.clear();
    ASSERT_TRUE(ConfigureChip(state, "DEMO16A", setup));
    // With no reset in between, this call stops at the chipDefined test, before the settings are
    // read.
    EXPECT_FALSE(ConfigureChip(state, "DEMO16A", setup));
    EXPECT_EQ(Texts(), std::vector<std::string>{"error A0083: syntax error - redefinition of chip"});
    EXPECT_TRUE(state.diag.stopBuild);
}

TEST_F(ChipSetupTest, TextAfterPlayUsedFailsTheBuildButSetsUpTheDevice)
{
    // The digits before the x still give 18. The message is raised as the last step of the set-up,
    // so ConfigureChip returns true and the build fails through assemblyOk, without stopBuild
    // being set.
    UseDevice("RAM_SIZE=256\r\nROM_SIZE=64K\r\nCODE_SIZE=4K\r\nPLAY_USED=18x\r\n");
    EXPECT_TRUE(ConfigureChip(state, "DEMO16A", setup));
    EXPECT_EQ(Texts(), std::vector<std::string>{"error A0023: syntax error - unexpected character was found."});
    EXPECT_FALSE(state.code.assemblyOk);
    EXPECT_FALSE(state.diag.stopBuild);
    EXPECT_EQ(state.chip.audioMode, 18);
}

TEST_F(ChipSetupTest, FindsThePreIncludeInTheProgramFolder)
{
    // The settings name DEMO16.H but the file is written in lower case: the search ignores case,
    // and the path returned carries the name as it is on disk.
    programFolder.Write("demo16.h", "; pre-include\r\n");
    ASSERT_TRUE(ConfigureChip(state, "DEMO16A", setup));
    const auto found = FindPreInclude(state);
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, programFolder / "demo16.h");

    // The first message means that the setting is empty, the second that it names a file that is
    // not there.
    for (const auto& [name, message] : {std::pair{"", "INI : Loss pre-include file"},
                                        std::pair{"MISSING.H", "Loss pre-include file"}}) {
        host.located.clear();
        // Cleared in each round, so that the flag checked below comes from this row's message.
        state.diag.stopBuild = false;
        state.chip.preIncludeName = name;
        EXPECT_FALSE(FindPreInclude(state));
        EXPECT_EQ(Texts(), std::vector<std::string>{message});
        EXPECT_TRUE(state.diag.stopBuild);
    }
}

TEST_F(ChipSetupTest, ResourceListTakesEachNameOnceAndEndsAtProgram)
{
    // False only means that the list goes on, so the repeated A.WAV returns it as well; that it
    // was refused shows in the message and in the size of 2.
    EXPECT_FALSE(AddProgramResource(state, "a.wav", PackSourcePosition(0, 3)));
    EXPECT_FALSE(AddProgramResource(state, "b.dat", PackSourcePosition(0, 4)));
    EXPECT_FALSE(AddProgramResource(state, "A.WAV", PackSourcePosition(0, 5)));
    EXPECT_TRUE(AddProgramResource(state, "program", PackSourcePosition(0, 6)));

    ASSERT_EQ(state.chip.resources.size(), 2u);
    EXPECT_EQ(state.chip.resources[0].name, "a.wav");
    // The repeat did not replace the first entry's position.
    EXPECT_EQ(state.chip.resources[0].position, PackSourcePosition(0, 3));
    EXPECT_EQ(state.chip.resources[1].name, "b.dat");
    EXPECT_EQ(Texts(), std::vector<std::string>{"error A0123: syntax error - redefinition of resource file."});
    EXPECT_FALSE(state.code.assemblyOk);
}

TEST_F(ChipSetupTest, ResourcesAreFoundByNameOrOneBasedNumber)
{
    AddProgramResource(state, "a.wav", 1);
    AddProgramResource(state, "b.dat", 2);
    // Both searches give 0-based indexes: number 2 is index 1, and with two resources 0 and 3 fall
    // outside the valid numbers 1 to 2.
    EXPECT_EQ(FindResourceByName(state, "B.DAT"), 1u);
    EXPECT_EQ(FindResourceByName(state, "c.wav"), std::nullopt);
    EXPECT_EQ(FindResourceByNumber(state, 1), 0u);
    EXPECT_EQ(FindResourceByNumber(state, 2), 1u);
    EXPECT_EQ(FindResourceByNumber(state, 0), std::nullopt);
    EXPECT_EQ(FindResourceByNumber(state, 3), std::nullopt);
}

TEST_F(ChipSetupTest, OverwriteReportedAsWarningKeepsTheBuildGood)
{
    // No device is configured here; the test fills in the code state itself. The two flags are the
    // pair that protect word 3 gives.
    state.code.codeSize = 16;
    state.code.romSize = 16;
    state.code.overwriteCheck = true;
    state.code.overwriteAsWarning = true;
    state.currentPosition.line = 1;
    EmitCodeWord(state, 1);
    state.code.programCounter = 0;
    EmitCodeWord(state, 2);
    EmitCodeWord(state, 3); // reported once a build
    // Address 0 is overwritten a second time here, yet the host must end up with a single message.
    state.code.programCounter = 0;
    EmitCodeWord(state, 4);

    ASSERT_EQ(host.located.size(), 1u);
    // The text keeps its "error" wording; the kind is what makes it a warning.
    EXPECT_EQ(host.located[0].text, "error A0060: too many codes here, please check it.");
    EXPECT_EQ(host.located[0].kind, kWarning);
    EXPECT_TRUE(state.code.assemblyOk);
}

} // namespace
} // namespace assembler
