/*
 * Tests the settings readers without an assembler state: sizes and play values from bare text,
 * device sections from temporary files, and the protect word. The device size table holds values
 * at and just above the RAM, ROM and code limits, so a shifted limit or narrower arithmetic shows
 * up as a failing row.
 */
#include "assembler/chip_config.h"
#include "assembler/error_table.h"
#include "assembler/overwrite_check.h"
#include "platform/ini_file.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

namespace assembler {
namespace {

// The suffix is looked for in the last character only, so 12abc reads as 12, and a lone K leaves
// no digits and gives 0. The last two rows overflow at different points: twenty nines pass 64 bits
// while the digits are read, but 18014398509481984K is exactly 2^64 and is caught only by the
// multiplier check.
TEST(SizeSetting, ReadsDecimalWithSuffixIn64Bits)
{
    const struct {
        const char* text;
        std::optional<uint64_t> expected;
    } cases[] = {
        {"64K", 65536},
        {"4k", 4096},
        {"16M", 0x1000000},
        {"256K", 0x40000},
        {"512", 512},
        {"12abc", 12},
        {"", 0},
        {"K", 0},
        {"-0", 0},
        {"-5", std::nullopt},
        {"4294967297", 4294967297ull},
        {"4194304K", 0x100000000ull},
        {"99999999999999999999", std::nullopt},
        {"18014398509481984K", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseSizeSetting(c.text), c.expected) << c.text;
}

TEST(SizeSetting, AbsentKeyGivesDefault)
{
    platform::TemporaryFolder folder;
    const platform::IniFile ini(folder.Write("D.INI", "[DEV]\r\nEMPTY=\r\n"));
    EXPECT_EQ(ReadSizeSetting(ini, "dev", "MISSING", 7), 7u);
    // A key that is present but empty is parsed as text and gives 0. It also proves that "dev"
    // finds [DEV]: a section that was not found would give the default 7.
    EXPECT_EQ(ReadSizeSetting(ini, "dev", "EMPTY", 7), 0u);
}

TEST(PlayUsed, ReadsSignedDecimalAndNotesTrailingText)
{
    // The empty text and "x" both read as 0; only the trailing flag tells them apart.
    const struct {
        const char* text;
        int32_t value;
        bool trailing;
    } cases[] = {{"18", 18, false}, {"", 0, false}, {"-3", -3, false}, {"21x", 21, true}, {"x", 0, true}};
    for (const auto& c : cases) {
        bool trailing = false;
        EXPECT_EQ(ParsePlayUsed(c.text, trailing), c.value) << c.text;
        EXPECT_EQ(trailing, c.trailing) << c.text;
    }
}

TEST(DeviceSettings, ChecksEverySizeAgainstItsLimits)
{
    // Each refused row has one bad size beside two good ones. 16777217 and 262145 are 16M and 256K
    // plus one, and the row without RAM_SIZE fails because an absent size reads as 0.
    const struct {
        const char* lines;
        int error; // 0: accepted
    } cases[] = {
        {"RAM_SIZE=512\r\nROM_SIZE=16M\r\nCODE_SIZE=256K\r\n", 0},
        {"RAM_SIZE=513\r\nROM_SIZE=64K\r\nCODE_SIZE=4K\r\n", INI_Error},
        {"RAM_SIZE=0\r\nROM_SIZE=64K\r\nCODE_SIZE=4K\r\n", INI_Error},
        {"ROM_SIZE=64K\r\nCODE_SIZE=4K\r\n", INI_Error},
        {"RAM_SIZE=256\r\nROM_SIZE=16777217\r\nCODE_SIZE=4K\r\n", INI_Error},
        {"RAM_SIZE=256\r\nROM_SIZE=17M\r\nCODE_SIZE=4K\r\n", INI_Error},
        {"RAM_SIZE=256\r\nROM_SIZE=64K\r\nCODE_SIZE=262145\r\n", INI_Error},
        {"RAM_SIZE=256\r\nROM_SIZE=4097M\r\nCODE_SIZE=4K\r\n", INI_Error}, // 1M after a 32-bit wrap
    };
    platform::TemporaryFolder folder;
    for (const auto& c : cases) {
        const platform::IniFile ini(
            folder.Write("VARLO40K.INI", std::string("[DEMO16A]\r\nCPU_TYPE=DEMO16\r\n") + c.lines));
        int error = 0;
        const auto settings = ReadDeviceSettings(ini, "demo16a", error);
        EXPECT_EQ(settings.has_value(), c.error == 0) << c.lines;
        // ReadDeviceSettings writes the error code only when it refuses, so there is nothing to
        // compare for an accepted row.
        if (c.error != 0) {
            EXPECT_EQ(error, c.error) << c.lines;
        }
    }
}

TEST(DeviceSettings, ReadsTheWholeSection)
{
    platform::TemporaryFolder folder;
    const platform::IniFile ini(folder.Write(
        "VARLO40K.INI", "[DEMO16A]\r\nCPU_TYPE=DEMO16\r\nRAM_SIZE=256\r\nROM_SIZE=4k\r\nCODE_SIZE=8K\r\n"
                        "TEST_CODE=DEMO16.H\r\nPLAY_USED=21\r\n"));
    int error = 0;
    const auto settings = ReadDeviceSettings(ini, "Demo16a", error);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->deviceName, "DEMO16A");
    EXPECT_EQ(settings->cpuType, "DEMO16");
    EXPECT_EQ(settings->ramSize, 256u);
    EXPECT_EQ(settings->romSize, 4096u);
    EXPECT_EQ(settings->codeSize, 8192u); // reduced to the ROM size only when applied
    EXPECT_EQ(settings->preIncludeName, "DEMO16.H");
    EXPECT_EQ(settings->audioMode, 21);

    // CPU_TYPE is tested before the sizes, so a missing section gives Chip_Fail although its sizes
    // are missing too.
    EXPECT_FALSE(ReadDeviceSettings(ini, "OTHER", error));
    EXPECT_EQ(error, Chip_Fail);
}

TEST(OverwriteCheck, OnlyEnableAllowsOverwriting)
{
    // 1 and 2 behave alike: overwriting is checked, and it is not lowered to a warning.
    const struct {
        int protectWord;
        bool enabled;
        bool asWarning;
    } cases[] = {{0, false, false}, {1, true, false}, {2, true, false}, {3, true, true}};
    for (const auto& c : cases) {
        const OverwriteCheck check = OverwriteCheckFromProtectWord(c.protectWord);
        EXPECT_EQ(check.enabled, c.enabled) << c.protectWord;
        EXPECT_EQ(check.asWarning, c.asWarning) << c.protectWord;
    }
}

} // namespace
} // namespace assembler
