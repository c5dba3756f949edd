#include "../../statements/tests/statement_fixture.h"

namespace assembler {
namespace {

using ::testing::ElementsAre;

class BuildDriverTest : public StatementFixture {
protected:
    std::vector<std::string> Notes() const
    {
        std::vector<std::string> texts;
        for (const auto& message : host.located)
            if (message.kind == kNote)
                texts.push_back(message.text);
        return texts;
    }
};

TEST_F(BuildDriverTest, GoodBuildWritesLogOutputsAndSuccess)
{
    const std::filesystem::path source = Source("good.asm", "CHIP DEMO16A\nProgram\nNOP\nNOP\n");
    ASSERT_TRUE(BuildProject(state, source)) << ::testing::PrintToString(Errors());
    const std::string path = source.string();
    EXPECT_THAT(Notes(), ElementsAre("-------------------------" + path + "-------------------------",
                                     "Compile ...",
                                     "Maximum Rom Size of DEMO16A : 1024", "Remaining Free-Rom Size : 960",
                                     "Maximum Program Size : 512", "Used Program Size : 2",
                                     "Remaining Program Size : 510", "Used Audio & data size : 62",
                                     "Remaining Audio Size : 960", path + " - 0 error(s), 0 warning(s)"))
        << ::testing::PrintToString(Errors());
    const std::string errLog = ReadFile(sourceFolder / "good.ERR");
    EXPECT_TRUE(errLog.ends_with("\r\nSuccess")) << errLog;
    const std::string bin = ReadFile(sourceFolder / "good.BIN");
    ASSERT_EQ(bin.size(), 2u * 1024);
    EXPECT_EQ(bin.substr(0, 4), std::string("\x02\x23\x02\x23", 4)); // 0x0123 as 7+7 bits
    EXPECT_FALSE(std::filesystem::exists(sourceFolder / "good.Rom"));

    ASSERT_TRUE(BuildProject(state, source));
    EXPECT_EQ(ReadFile(sourceFolder / "good.BIN"), bin);
}

TEST_F(BuildDriverTest, FailedBuildsWriteNoImage)
{
    struct Case {
        std::string source;
        std::vector<std::string> errors;
    };
    const std::vector<Case> cases = {
        {"X EQU 1\n", {"error A0081: syntax error - expected chip name at head of program."}},
        {"CHIP DEMO16A\nProgram\nJUNK\n", {"error A0047: error - unknown command."}},
        {"CHIP DEMO16A\nProgram\nX EQU LATER\n", {}},
    };
    for (const Case& c : cases) {
        host.located.clear();
        std::filesystem::remove(sourceFolder / "bad.BIN");
        const bool ok = BuildProject(state, Source("bad.asm", c.source));
        if (c.errors.empty()) {
            EXPECT_TRUE(ok);
            continue;
        }
        EXPECT_FALSE(ok) << c.source;
        EXPECT_EQ(Errors(), c.errors) << c.source;
        EXPECT_FALSE(std::filesystem::exists(sourceFolder / "bad.BIN")) << c.source;
        EXPECT_FALSE(ReadFile(sourceFolder / "bad.ERR").ends_with("Success")) << c.source;
        EXPECT_EQ(Notes().back(), (sourceFolder / "bad.asm").string() + " - 1 error(s), 0 warning(s)");
    }
}

TEST_F(BuildDriverTest, MissingSpeechTestImageFailsTheBuild)
{
    std::filesystem::remove(programFolder / "SPHTST.OK");
    EXPECT_FALSE(Build("CHIP DEMO16A\nProgram\nNOP\n"));
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "SPHTST.OK not found, please contact Varlo for HELP !!!");
    EXPECT_THAT(Errors(), ElementsAre("error A0078: error - the source file does not exist, stopping compilation."));
    EXPECT_FALSE(std::filesystem::exists(sourceFolder / "t.BIN"));
}

TEST_F(BuildDriverTest, AnotherFileDropsTheBreakpoints)
{
    const std::filesystem::path first = Source("one.asm", "CHIP DEMO16A\nProgram\n");
    const std::filesystem::path second = Source("two.asm", "CHIP DEMO16A\nProgram\n");
    BuildProject(state, first);
    std::string upper = first.string();
    upper.replace(upper.size() - 7, 7, "ONE.ASM");
    BuildProject(state, upper);
    EXPECT_EQ(host.breakpointRemovals, 0);
    BuildProject(state, second);
    EXPECT_EQ(host.breakpointRemovals, 1);
}

TEST_F(BuildDriverTest, CommandLineCountsOnlyPendingWarnings)
{
    state.build.fileOnCommandLine = true;
    state.build.pendingWarnings = {"check this"};
    const std::filesystem::path source = Source("w.asm", "CHIP DEMO16A\nProgram\n");
    ASSERT_TRUE(BuildProject(state, source));
    EXPECT_EQ(Notes().back(), source.string() + " - 1 warning(s)");
    EXPECT_EQ(host.located[2].text, "check this");
    EXPECT_EQ(host.located[2].kind, kWarning);
}

} // namespace
} // namespace assembler
