/*
 * Checks how the [DEVICE] line of a script picks a model from the device settings file. A compile
 * first lists the sections of that file with their codes, then looks up the device named in the
 * script, and sets the code and the family code from it. The tests read these back from the
 * compiler and the shared context, and test the step from CPU type to family code by itself.
 */
#include "devices/family_code.h"
#include "lu_test_support.h"

namespace lubrik::testing {
namespace {

using DeviceTableTest = CompilerTest;

std::string WithDevice(const std::string& deviceLines)
{
    return "[DEVICE]\n" + deviceLines + "\n[KEY]\nDIRECT=4\n[INPUT_STATES]\nIDLE:X X X X\n[PATHS]\nINIT:END\n";
}

TEST_F(DeviceTableTest, ListsEveryModelSectionButIniAndDate)
{
    Compile(kBaseScript);
    std::vector<std::pair<std::string, std::string>> devices;
    for (const CDeviceEntry& d : compiler.GetDeviceList())
        devices.emplace_back(d.section, d.lumoCode);
    // NO_CODE is listed although its code is empty; it is refused only when a script chooses it.
    EXPECT_EQ(devices, (std::vector<std::pair<std::string, std::string>>{
                           {"TQ40K_12", "TQ40KLU.ASM"},
                           {"TQ40K_16A", "tq40klu_16a.asm"},
                           {"TQ40K_8", "TQ40KLU_8.ASM"},
                           {"TM380_CHIP", "TQ40KLU.ASM"},
                           {"TM383_CHIP", "TQ40KLU.ASM"},
                           {"TM38_CHIP", "TQ40KLU.ASM"},
                           {"NO_TYPE", "TQ40KLU.ASM"},
                           {"NO_CODE", ""},
                           {"ODD_CODE", "OTHER.ASM"}}));
}

TEST_F(DeviceTableTest, DeviceLineChoosesTheModelAndItsFamily)
{
    // Just the first word of the line names the device, in either case. With two devices the first
    // stays chosen and the second is an error at its own line, 3. A name that is refused leaves an
    // empty code and family 0, and the skipped section INI is refused like an unknown name.
    struct Case {
        const char* device;
        std::vector<ErrorEntry> errors;
        const char* lumoCode;
        int familyCode;
    } const cases[] = {
        // A 16-pin model plays through a DAC that the script must switch on.
        {"tq40k_16a",
         {{0, "error LU0159: PPDAC or DAC are not defined, it will not give off any sound by IC. Please set the command "
              "\"PPDAC\" or \"DAC\" before wave file playing."}},
         "TQ40KLU_16A.ASM",
         13},
        {"TQ40K_8 more words", {}, "TQ40KLU_8.ASM", 13},
        {"TM380_CHIP", {}, "TQ40KLU.ASM", 6},
        {"TM383_CHIP", {}, "TQ40KLU.ASM", 7},
        {"TM38_CHIP", {}, "TQ40KLU.ASM", 0},
        {"NO_TYPE", {}, "TQ40KLU.ASM", 0},
        {"TQ40K_12\nTM380_CHIP", {{3, "error LU0186: Multi-chip definition in [Device] section."}}, "TQ40KLU.ASM", 13},
        {"UNKNOWN", {{2, "error LU0002: invalid device name \"UNKNOWN\"."}}, "", 0},
        {"INI", {{2, "error LU0002: invalid device name \"INI\"."}}, "", 0},
        {"NO_CODE", {{2, "error LU0002: Invalid device name \"NO_CODE\"."}}, "", 0},
    };
    for (const Case& c : cases) {
        // The same compiler serves all rows, so the rows with an empty code also show that nothing
        // of the previous device remains.
        Compile(WithDevice(c.device));
        EXPECT_EQ(Errors(), c.errors) << c.device;
        EXPECT_EQ(compiler.LumoCode(), c.lumoCode) << c.device;
        EXPECT_EQ(Context().familyCode, c.familyCode) << c.device;
    }
}

TEST_F(DeviceTableTest, MissingSettingsFileLeavesNoModels)
{
    Context().currentCompiler = &compiler;
    // A settings file that does not exist gives no error of its own. The list stays empty, and the
    // device name is then reported as invalid.
    compiler.Compile(WithDevice("TQ40K_12"), scratch / "OUT.ASM", scratch / "OUT.LOG", scratch / "NONE.INI");
    EXPECT_TRUE(compiler.GetDeviceList().empty());
    EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"error LU0002: invalid device name \"TQ40K_12\"."});
}

TEST(FamilyCode, FollowsCpuType)
{
    EXPECT_EQ(FamilyCodeOf("tm380"), 6);
    EXPECT_EQ(FamilyCodeOf("TM383"), 7);
    EXPECT_EQ(FamilyCodeOf("TQ40K"), 13);
    // Text after the CPU type does not matter here and case is ignored, so tq40k_24 gives 13. TM38
    // is shorter than TM380 and TM383, matches neither, and gives 0 like an empty type.
    EXPECT_EQ(FamilyCodeOf("tq40k_24"), 13);
    EXPECT_EQ(FamilyCodeOf("TM38"), 0);
    EXPECT_EQ(FamilyCodeOf(""), 0);
}

} // namespace
} // namespace lubrik::testing
