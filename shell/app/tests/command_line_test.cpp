/*
 * Passes argument lists, without a program name, to ParseCommandLine and compares the fields of
 * the CommandLine it returns. The tests create none of the files they name, so the paths serve as
 * plain text. Between them they pin down which mode wins, which switches still count once a mode
 * switch was met, and which words are noted wherever they stand.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

struct LineCase {
    std::vector<std::string> args;
    std::optional<std::string> file;
    RunMode mode;
};

TEST(CommandLineTest, FileAndModeSwitches)
{
    const std::vector<LineCase> cases = {
        {{"demo.asm", "-a"}, "demo.asm", RunMode::SilentAssembly},
        {{"-A", "demo.asm"}, "demo.asm", RunMode::SilentAssembly},
        {{"-a", "/tmp/x/demo.asm"}, "/tmp/x/demo.asm", RunMode::SilentAssembly},
        {{"/tmp/x/demo.asm", "-D"}, "/tmp/x/demo.asm", RunMode::OpenAndAssemble},
        {{"/a", "-a"}, "/a", RunMode::SilentAssembly}, // '/' starts a path, not a switch
        {{"f.asm", "-a", "-e"}, "f.asm", RunMode::SilentAssembly},
        {{"demo.asm", "-r", "-a"}, "demo.asm", RunMode::AssembleAndRun},
        {{"script.lu", "-e"}, "script.lu", RunMode::LuTranslation},
        {{"-a"}, std::nullopt, RunMode::Interactive},         // switches need a file
        {{"demo.asm", "-x"}, "demo.asm", RunMode::Interactive}, // unknown switch: no mode
        {{}, std::nullopt, RunMode::Interactive},
    };
    for (const LineCase& c : cases) {
        const CommandLine line = ParseCommandLine(c.args);
        // The rows share these two expectations, so the printed arguments tell which row failed.
        EXPECT_EQ(line.file, c.file) << testing::PrintToString(c.args);
        EXPECT_EQ(line.mode, c.mode) << testing::PrintToString(c.args);
    }
}

TEST(CommandLineTest, ScanStopsAtTheFirstModeSwitch)
{
    // -a sets the mode and ends the scan: -asmautorun before it counts, while
    // -CheckSumVerification behind it leaves its flag false.
    const CommandLine line = ParseCommandLine({"demo.asm", "-asmautorun", "-a", "-CheckSumVerification"});
    EXPECT_EQ(line.autoRun, AutoRun::Asm);
    EXPECT_FALSE(line.checksumVerification);
    EXPECT_EQ(line.mode, RunMode::SilentAssembly);
}

TEST(CommandLineTest, TheLaterAutomaticRunSwitchDecides)
{
    // Both switches write the one autoRun field, in any letter case, so Lu followed by Asm leaves
    // Asm.
    EXPECT_EQ(ParseCommandLine({"a.lu", "-luautorun", "-AsmAutoRun"}).autoRun, AutoRun::Asm);
    EXPECT_EQ(ParseCommandLine({"-asmautorun", "a.lu", "-LUAUTORUN"}).autoRun, AutoRun::Lu);
    // -asmautotest has a flag of its own and does not end the scan, so the switch behind it is
    // still read.
    const CommandLine test = ParseCommandLine({"list.txt", "-asmautotest", "-checksumverification"});
    EXPECT_TRUE(test.asmAutoTest);
    EXPECT_TRUE(test.checksumVerification);
    EXPECT_EQ(test.autoRun, AutoRun::None);
}

TEST(CommandLineTest, HelpAndUnknownSwitchesAreNotedAnywhere)
{
    struct Case {
        std::vector<std::string> args;
        bool help;
        std::vector<std::string> unknown;
    };
    const std::vector<Case> cases = {
        {{"--help"}, true, {}},
        {{"demo.asm", "-H"}, true, {}},
        {{"-x"}, false, {"-x"}},
        {{"demo.asm", "-a", "--verbose", "-LuAutoRun"}, false, {"--verbose"}}, // also after the scan stopped
        {{"demo.asm", "-asmautotest", "-CheckSumVerification", "-d"}, false, {}},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(line.help, c.help) << testing::PrintToString(c.args);
        EXPECT_EQ(line.unknownSwitches, c.unknown) << testing::PrintToString(c.args);
    }
}

} // namespace
} // namespace shell
