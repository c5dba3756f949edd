// New, Open and Close Project through the command table.
#include "build_fixture.h"

#include <gmock/gmock.h>

namespace shell::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

using ProjectCommandsTest = BuildRoadTest;

// A chosen main.asm gives the project file main.PRJ in the same folder. Since that file exists
// here, the command must ask before it overwrites it, and a refusal must leave both the file and
// the shell as they were.
TEST_F(ProjectCommandsTest, NewProjectWritesItsFirstSource)
{
    const std::string source = Source("main.asm", kGood);
    Source("main.PRJ", "[LINK]\r\nITEM_1=old.asm\r\nITEM_2=older.asm\r\n");
    const std::string projectFile = (sources / "main.PRJ").string();

    // The old project is kept when the user cancels, and so is the debug state.
    hosts.chosenFiles = {std::nullopt, source};
    // The first run takes the nullopt and stops at the file prompt; the second takes the source
    // and reaches the question. The single text expected below shows that the first run asked
    // nothing.
    commands.OnCommand(ID_NEW_PROJECT);
    presenter->QueueAnswer(platform::kAnswerCancel);
    commands.OnCommand(ID_NEW_PROJECT);
    EXPECT_EQ(presenter->Texts(), std::vector<std::string>{"Overwrite the old project { " + projectFile + " } ?"});
    EXPECT_FALSE(project.projectOpen);
    EXPECT_EQ(sources.Read("main.PRJ"), "[LINK]\r\nITEM_1=old.asm\r\nITEM_2=older.asm\r\n");
    EXPECT_TRUE(hosts.calls.empty()) << ::testing::PrintToString(hosts.calls);

    hosts.chosenFiles = {source};
    hosts.calls.clear();
    commands.OnCommand(ID_NEW_PROJECT);
    // The item list is written afresh, not appended to: ITEM_1 is now main.asm and the old ITEM_2
    // is gone.
    EXPECT_EQ(sources.Read("main.PRJ"), "[LINK]\r\nITEM_1=main.asm\r\n");
    EXPECT_TRUE(project.projectOpen);
    EXPECT_EQ(project.buildTarget, projectFile);
    EXPECT_EQ(project.link, std::vector<std::string>{source});
    EXPECT_EQ(project.startFile, source);
    // No path follows "save debug state " because no project was open before. ElementsAre also
    // fixes the order, with the source opened last.
    EXPECT_THAT(hosts.calls, ElementsAre("save debug state ", "title", "leave debug layout", "open " + source));

    // The new project builds.
    EXPECT_TRUE(commands.BuildProjectModules(false, true, false));
    EXPECT_TRUE(fs::exists(sources / "main.BIN"));
}

TEST_F(ProjectCommandsTest, OpenProjectAsksUntilOneOpens)
{
    Source("main.asm", kGood);
    const std::string projectFile = Source("p.prj", "[LINK]\r\nITEM_1=main.asm\r\n");
    const std::string missing = (sources / "none.prj").string();

    // One command uses up both entries: the missing file brings the message, then the prompt comes
    // again and gets p.prj.
    hosts.chosenFiles = {missing, projectFile};
    EXPECT_TRUE(commands.OnCommand(ID_OPEN_PROJECT));
    EXPECT_EQ(presenter->Texts(), std::vector<std::string>{"Can not find the project [ " + missing + " ]"});
    EXPECT_TRUE(project.projectOpen);
    // ITEM_1 holds a bare name, while the link list holds the full path in the project's folder.
    EXPECT_EQ(project.link, std::vector<std::string>{(sources / "main.asm").string()});

    hosts.chosenFiles = {std::nullopt};
    EXPECT_FALSE(commands.OpenProjectCommand());
}

// The open project's debug state is saved only when another one opens:
// not for a cancelled prompt, a missing file or a cancelled save question.
TEST_F(ProjectCommandsTest, TheDebugStateIsSavedOnlyWhenAnotherProjectOpens)
{
    Source("main.asm", kGood);
    Source("other.asm", kGood);
    const std::string first = Source("p.prj", "[LINK]\r\nITEM_1=main.asm\r\n");
    const std::string second = Source("q.prj", "[LINK]\r\nITEM_1=other.asm\r\n[INI]\r\nOPEN_FILE=none.asm\r\n");
    ASSERT_TRUE(commands.OpenProjectCommand(first));
    hosts.calls.clear();

    // The calls are not cleared between these attempts, so the lone "close all" expected below
    // also proves that the three failures before it recorded nothing.
    hosts.chosenFiles = {std::nullopt};
    EXPECT_FALSE(commands.OpenProjectCommand());
    EXPECT_FALSE(commands.OpenProjectCommand((sources / "none.prj").string()));
    EXPECT_FALSE(commands.OpenProjectCommand(second)) << "its OPEN_FILE is missing";
    hosts.closeAll = false;
    // The result is true although r.prj does not open; only the build target, still p.prj, shows
    // that the switch was given up.
    EXPECT_TRUE(commands.OpenProjectCommand(Source("r.prj", "[LINK]\r\nITEM_1=other.asm\r\n")));
    EXPECT_THAT(hosts.calls, ElementsAre("close all"));
    EXPECT_EQ(project.buildTarget, first);

    hosts.closeAll = true;
    hosts.calls.clear();
    EXPECT_TRUE(commands.OpenProjectCommand((sources / "r.prj").string()));
    // The state is saved under the path of the project being left, not that of r.prj.
    EXPECT_THAT(hosts.calls, Contains("save debug state " + first));
    EXPECT_EQ(project.buildTarget, (sources / "r.prj").string());
}

TEST_F(ProjectCommandsTest, CloseProjectAsksAboutOpenWindows)
{
    Source("main.asm", kGood);
    ASSERT_TRUE(commands.OpenProjectCommand(Source("p.prj", "[LINK]\r\nITEM_1=main.asm\r\n")));
    hosts.windowsOpen = true;

    presenter->QueueAnswer(platform::kAnswerCancel);
    EXPECT_FALSE(commands.CloseProject());
    EXPECT_TRUE(project.projectOpen);

    // A Yes to the closing question is not enough: the project stays open when the windows do not
    // all close.
    hosts.closeAll = false; // the user cancels a save question
    presenter->QueueAnswer(platform::kAnswerYes);
    EXPECT_FALSE(commands.CloseProject());
    EXPECT_TRUE(project.projectOpen);

    hosts.closeAll = true;
    hosts.calls.clear();
    presenter->QueueAnswer(platform::kAnswerYes);
    EXPECT_TRUE(commands.OnCommand(ID_CLOSE_PROJECT));
    // Three attempts, answered Cancel, Yes and Yes, ask the same question once each.
    EXPECT_EQ(presenter->Texts(), std::vector<std::string>(3, std::string(kCloseAllWindowsQuestion)));
    EXPECT_FALSE(project.projectOpen);
    EXPECT_EQ(project.buildTarget, "");
    EXPECT_FALSE(commands.flags.buildOk);
    // The save still names p.prj, so it must come before the build target is emptied; the load
    // after it has no path.
    EXPECT_THAT(hosts.calls, ElementsAre("close all", "save debug state " + (sources / "p.prj").string(),
                                         "leave debug layout", "load debug state ", "title", "accelerators",
                                         "layout 2"));
}

} // namespace
} // namespace shell::testing
