// New, Open and Close Project through the command table.
#include "build_fixture.h"

#include <gmock/gmock.h>

namespace shell::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

using ProjectCommandsTest = BuildRoadTest;

TEST_F(ProjectCommandsTest, NewProjectWritesItsFirstSource)
{
    const std::string source = Source("main.asm", kGood);
    Source("main.PRJ", "[LINK]\r\nITEM_1=old.asm\r\nITEM_2=older.asm\r\n");
    const std::string projectFile = (sources / "main.PRJ").string();

    // The old project is kept when the user cancels.
    hosts.chosenFiles = {source};
    presenter->QueueAnswer(platform::kAnswerCancel);
    commands.OnCommand(ID_NEW_PROJECT);
    EXPECT_EQ(presenter->Texts(), std::vector<std::string>{"Overwrite the old project { " + projectFile + " } ?"});
    EXPECT_FALSE(project.projectOpen);
    EXPECT_EQ(sources.Read("main.PRJ"), "[LINK]\r\nITEM_1=old.asm\r\nITEM_2=older.asm\r\n");

    hosts.chosenFiles = {source};
    hosts.calls.clear();
    commands.OnCommand(ID_NEW_PROJECT);
    EXPECT_EQ(sources.Read("main.PRJ"), "[LINK]\r\nITEM_1=main.asm\r\n");
    EXPECT_TRUE(project.projectOpen);
    EXPECT_EQ(project.buildTarget, projectFile);
    EXPECT_EQ(project.link, std::vector<std::string>{source});
    EXPECT_EQ(project.startFile, source);
    EXPECT_THAT(hosts.calls, ElementsAre("title", "leave debug layout", "open " + source));

    // The new project builds.
    EXPECT_TRUE(commands.BuildProjectModules(false, true, false));
    EXPECT_TRUE(fs::exists(sources / "main.BIN"));
}

TEST_F(ProjectCommandsTest, OpenProjectAsksUntilOneOpens)
{
    Source("main.asm", kGood);
    const std::string projectFile = Source("p.prj", "[LINK]\r\nITEM_1=main.asm\r\n");
    const std::string missing = (sources / "none.prj").string();

    hosts.chosenFiles = {missing, projectFile};
    EXPECT_TRUE(commands.OnCommand(ID_OPEN_PROJECT));
    EXPECT_EQ(presenter->Texts(), std::vector<std::string>{"Can not find the project [ " + missing + " ]"});
    EXPECT_TRUE(project.projectOpen);
    EXPECT_EQ(project.link, std::vector<std::string>{(sources / "main.asm").string()});

    hosts.chosenFiles = {std::nullopt};
    EXPECT_FALSE(commands.OpenProjectCommand());
}

TEST_F(ProjectCommandsTest, CloseProjectAsksAboutOpenWindows)
{
    Source("main.asm", kGood);
    ASSERT_TRUE(commands.OpenProjectCommand(Source("p.prj", "[LINK]\r\nITEM_1=main.asm\r\n")));
    hosts.windowsOpen = true;

    presenter->QueueAnswer(platform::kAnswerCancel);
    EXPECT_FALSE(commands.CloseProject());
    EXPECT_TRUE(project.projectOpen);

    hosts.closeAll = false; // the user cancels a save question
    presenter->QueueAnswer(platform::kAnswerYes);
    EXPECT_FALSE(commands.CloseProject());
    EXPECT_TRUE(project.projectOpen);

    hosts.closeAll = true;
    hosts.calls.clear();
    presenter->QueueAnswer(platform::kAnswerYes);
    EXPECT_TRUE(commands.OnCommand(ID_CLOSE_PROJECT));
    EXPECT_EQ(presenter->Texts(), std::vector<std::string>(3, std::string(kCloseAllWindowsQuestion)));
    EXPECT_FALSE(project.projectOpen);
    EXPECT_EQ(project.buildTarget, "");
    EXPECT_FALSE(commands.flags.buildOk);
    EXPECT_THAT(hosts.calls, ElementsAre("close all", "leave debug layout", "title", "accelerators", "layout 2"));
}

} // namespace
} // namespace shell::testing
