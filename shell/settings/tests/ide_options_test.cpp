/*
 * Checks that IdeOptions turns menu commands and numbers into keys of the state file at once,
 * without a separate save. The tests work on a file in a temporary folder and compare either
 * single keys or the whole text, so key order and line ends count too. Loading a missing option
 * and saving the last project are covered as well.
 */
#include "settings/ide_options.h"
#include "commands/command_ids.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(IdeOptionsTest, CommandsWriteTheirKeysAtOnce)
{
    struct Case {
        int command;
        const char* section;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {ID_EV_POWER_CLOSE, "ICE", "EV_POWER", "NULL"},
        {ID_EV_POWER_3V3, "ICE", "EV_POWER", "3.3V"},
        {ID_EV_POWER_5V0, "ICE", "EV_POWER", "5.0V"},
        {ID_RD_SWBRK_DISABLE, "ICE", "RD_SWBRK", "DISABLE"},
        {ID_RD_SWBRK_DETECT, "ICE", "RD_SWBRK", "DETECT"},
        {ID_RD_SWBRK_BYPASS, "ICE", "RD_SWBRK", "BYPASS"},
        {ID_OPTIMIZATION_DISABLE, "INI", "OPTIMIZATION", "NO"},
        {ID_OPTIMIZATION_ENABLE, "INI", "OPTIMIZATION", "YES"},
    };
    platform::TemporaryFolder folder;
    platform::IniFile file(folder / "VARLO40K.IN2");
    IdeOptions options(file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The chain stops at the first setter that accepts the command. A setter that claimed a
        // command of another group would leave the expected key unwritten, and the next check
        // would fail.
        EXPECT_TRUE(options.SetEvPower(c.command) || options.SetReadBreakMode(c.command) ||
                    options.SetOptimization(c.command));
        EXPECT_EQ(file.ReadString(c.section, c.key), c.value);
        EXPECT_TRUE(options.IsChecked(c.command));
    }
    // The last command of each group in the table is the one in force: 5.0V and BYPASS are the
    // third choices, hence 2, and ENABLE is the second, hence 1.
    EXPECT_FALSE(options.IsChecked(ID_EV_POWER_CLOSE));
    EXPECT_EQ(options.EvPower(), 2);
    EXPECT_EQ(options.ReadBreakMode(), 2);
    EXPECT_EQ(options.Optimization(), 1);
}

TEST(IdeOptionsTest, ClockAndPortAreWrittenAsNumbers)
{
    platform::TemporaryFolder folder;
    IdeOptions options(platform::IniFile(folder / "VARLO40K.IN2"));
    int previous = -1;
    options.SetReadBreakMode(ID_RD_SWBRK_DETECT, &previous);
    // The start value -1 shows that the setter really filled in `previous`, here with 0 for a mode
    // not yet chosen.
    EXPECT_EQ(previous, 0);
    EXPECT_TRUE(options.SetEvClock(4000, 1));
    EXPECT_TRUE(options.SetAddPort(0x378));
    EXPECT_EQ(options.AddPortText(), "0x378");
    // Keys stand in the order of the calls above. The clock is written in decimal, the port in hex
    // with its 0x prefix.
    EXPECT_EQ(folder.Read("VARLO40K.IN2"),
              "[ICE]\r\nRD_SWBRK=DETECT\r\nEV_CLOCK=4000\r\nEV_CLOCK_SEL=1\r\nADD_PORT=0x378\r\n");
}

TEST(IdeOptionsTest, MissingOptimizationIsOffAndWritesNothing)
{
    platform::TemporaryFolder folder;
    IdeOptions options(platform::IniFile(folder / "VARLO40K.IN2"));
    options.LoadOptimization();
    EXPECT_EQ(options.Optimization(), 0);
    EXPECT_TRUE(options.IsChecked(ID_OPTIMIZATION_DISABLE));
    // Loading a default must not create the state file.
    EXPECT_FALSE(std::filesystem::exists(folder / "VARLO40K.IN2"));
}

TEST(IdeOptionsTest, LastProjectIsWrittenOrEmptied)
{
    platform::TemporaryFolder folder;
    platform::IniFile file(folder / "VARLO40K.IN2");
    EXPECT_TRUE(SaveLastProjectSetting(file, "/w/demo.prj"));
    EXPECT_EQ(folder.Read("VARLO40K.IN2"), "[INI]\r\nProject=/w/demo.prj\r\n");
    // An empty path keeps the key with an empty value instead of deleting it.
    EXPECT_TRUE(SaveLastProjectSetting(file, ""));
    EXPECT_EQ(folder.Read("VARLO40K.IN2"), "[INI]\r\nProject=\r\n");
}

} // namespace
} // namespace shell
