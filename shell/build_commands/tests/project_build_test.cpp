// Project builds: modules into OBJ/<name>.LIB, then the link.
#include "build_fixture.h"

namespace shell::testing {
namespace {

class ProjectBuildTest : public BuildRoadTest {
protected:
    void Project(const std::string& first, const std::string& second)
    {
        Source("a.asm", first);
        Source("b.asm", second);
        Source("p.PRJ", "[LINK]\r\nITEM_1=a.asm\r\nITEM_2=b.asm\r\n");
        project.buildTarget = (sources / "p.PRJ").string();
        project.projectFolder = sources.Path().string() + "/";
        project.link = {(sources / "a.asm").string(), (sources / "b.asm").string()};
        project.firstFile = project.link.front();
        project.projectOpen = true;
    }
    fs::path Lib(const char* name) const { return sources / "OBJ" / name; }
};

TEST_F(ProjectBuildTest, BuildsEachModuleThenLinks)
{
    Project(kGood, kOther);
    EXPECT_TRUE(commands.OnCommand(ID_BUILD));
    EXPECT_TRUE(commands.flags.buildOk);
    EXPECT_TRUE(commands.flags.buildRan);
    EXPECT_TRUE(fs::exists(Lib("a.LIB")));
    EXPECT_TRUE(fs::exists(Lib("b.LIB")));
    EXPECT_TRUE(fs::exists(sources / "p.BIN"));
    EXPECT_EQ(commands.flags.lastBin, (sources / "p.BIN").string());
}

// The Build pane shows one log for the project: its header, each module by
// name (assembled or current), and the counts once at the end.
TEST_F(ProjectBuildTest, OneBuildLogNamesEachModule)
{
    Project(kGood, kOther);
    const std::string prj = (sources / "p.PRJ").string();
    const std::string start = "-------------------------" + prj + "-------------------------\nCompile ...\n" +
                              (sources / "a.asm").string() + "\n";
    for (const char* pass : {"assembled", "current"}) {
        SCOPED_TRACE(pass);
        ::testing::internal::CaptureStdout();
        EXPECT_TRUE(commands.BuildProjectModules(false, true, false));
        const std::string log = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(log.rfind(start, 0), 0u) << log;
        EXPECT_NE(log.find("\n" + (sources / "b.asm").string() + "\n"), std::string::npos) << log;
        EXPECT_EQ(log.find("Compile ...", start.size()), std::string::npos) << log;
        const size_t counts = log.find(prj + " - ");
        ASSERT_NE(counts, std::string::npos) << log;
        EXPECT_EQ(log.find('\n', counts), log.size() - 1) << log; // the last line, and the only one
    }
}

TEST_F(ProjectBuildTest, FailingFirstModuleStopsOrGoesOnWithOptimization)
{
    for (int optimization : {0, 1}) {
        fs::remove_all(sources / "OBJ");
        Project(kBad, kGood);
        commands.optimization = optimization;
        EXPECT_FALSE(commands.BuildProjectModules(false, true, false));
        EXPECT_FALSE(fs::exists(Lib("a.LIB")));
        EXPECT_EQ(fs::exists(Lib("b.LIB")), optimization != 0) << optimization;
        EXPECT_FALSE(fs::exists(sources / "p.BIN"));
    }
}

TEST_F(ProjectBuildTest, OnlyFileAssemblesThatModuleWithoutLink)
{
    Project(kGood, kOther);
    EXPECT_FALSE(commands.BuildProjectModules(false, true, false, (sources / "B.ASM").string()));
    EXPECT_FALSE(fs::exists(Lib("a.LIB")));
    EXPECT_TRUE(fs::exists(Lib("b.LIB")));
    EXPECT_FALSE(fs::exists(sources / "p.BIN"));
}

TEST_F(ProjectBuildTest, EmptyLinkListIsReported)
{
    project.buildTarget = (sources / "p.PRJ").string();
    project.projectOpen = true;
    EXPECT_FALSE(commands.OnCommand(ID_REBUILD_ALL) && commands.flags.buildOk);
    EXPECT_EQ(presenter->Texts(), std::vector<std::string>{"No files at source code"});
}

TEST_F(ProjectBuildTest, BuildBeforeDebugAsksOnlyAfterChanges)
{
    Project(kGood, kOther);
    ASSERT_TRUE(commands.BuildProjectModules(false, true, false));
    hosts.sessionActive = true;
    const auto before = Time(Lib("a.LIB"));
    EXPECT_TRUE(commands.BuildBeforeDebug());
    EXPECT_TRUE(presenter->Messages().empty());

    commands.NoteChange();
    presenter->QueueAnswer(platform::kAnswerNo);
    EXPECT_TRUE(commands.BuildBeforeDebug());
    ASSERT_EQ(presenter->Messages().size(), 1u);
    EXPECT_EQ(presenter->Messages()[0].text,
              "One or more files are out of date or do not exist.\n\nWould you like to build them?");
    EXPECT_EQ(presenter->Messages()[0].style, platform::kMsgYesNoCancel | platform::kMsgIconQuestion);
    EXPECT_EQ(Time(Lib("a.LIB")), before);

    commands.NoteChange();
    presenter->QueueAnswer(platform::kAnswerCancel);
    EXPECT_FALSE(commands.BuildBeforeDebug());
    EXPECT_TRUE(commands.flags.cancelled);

    presenter->QueueAnswer(platform::kAnswerYes);
    EXPECT_TRUE(commands.BuildBeforeDebug());
    EXPECT_EQ(presenter->Messages().size(), 3u);
    EXPECT_FALSE(commands.Changed());
}

} // namespace
} // namespace shell::testing
