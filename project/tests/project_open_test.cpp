/*
 * Checks opening a project from its file, the ways opening is refused, and the text a project adds
 * to the main title. OpenProject fills a ProjectLists and calls back into the host, which logs the
 * calls as strings so that a test can compare their order. Messages for the user are caught by a
 * recording presenter instead.
 */
#include "project/project_file.h"
#include "project/project_open.h"
#include "platform/paths.h"
#include "platform/recording_presenter.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace shell {
namespace {

class RecordingHost : public ProjectHost {
public:
    // False plays a user who cancels the question about unsaved documents.
    bool closeAnswer = true;
    std::vector<std::string> calls;
    // Not owned. It must be set before OpenProject runs, because the debug state and title
    // callbacks dereference it.
    ProjectLists* project = nullptr;

    bool CloseAllDocuments() override { calls.push_back("close"); return closeAnswer; }
    void ClearBuildState(bool all) override { calls.push_back(all ? "clear all" : "clear ok"); }
    void MarkBuildOutOfDate() override { calls.push_back("out of date"); }
    void LoadProjectDebugState() override
    {
        calls.push_back("debug state");
        // Passes this object as the host, so callbacks made while serializing land in the same
        // log, after "debug state".
        SerializeProjectLists(true, *project, *this);
    }
    void ClearWatchLists() override { calls.push_back("watch"); }
    void RefreshWorkspaceTree() override { calls.push_back("tree"); }
    void OpenDocument(std::string_view path) override { calls.push_back("open " + std::string(path)); }
    // The suffix is computed at the moment of the call, so the entry also shows how far the
    // project's state had been set by then.
    void UpdateMainTitle() override { calls.push_back("title" + ProjectTitleSuffix(*project)); }
};

class ProjectOpenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.project = &project;
        folder.Write("p/main.asm", "");
        folder.Write("p/start.asm", "");
    }
    std::string Full(const char* relative) const { return (folder / relative).string(); }

    platform::TemporaryFolder folder;
    ProjectLists project;
    RecordingHost host;
};

TEST_F(ProjectOpenTest, FailuresAreShownAndChangeNothing)
{
    struct Case {
        const char* projectText; // nullptr: no project file
        std::string message;
    };
    // Relative names are looked up beside the project file: gone.asm is reported as p/gone.asm. In
    // the third case main.asm exists, so the check gets past the items and fails on OPEN_FILE.
    const Case cases[] = {
        {nullptr, "Can not find the project [ " + Full("p/x.prj") + " ]"},
        {"[LINK]\r\nITEM_1=gone.asm\r\n", "Can not open the file [ " + Full("p/gone.asm") + " ] from [INI]->ITEM_1"},
        {"[LINK]\r\nITEM_1=main.asm\r\n[INI]\r\nOPEN_FILE=none.asm\r\n",
         "Can not open the file [ " + Full("p/none.asm") + " ] from [INI]->OPEN_FILE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Keeps a case from seeing the file of the one before; remove just returns false when
        // there is no such file.
        std::filesystem::remove(folder / "p/x.prj");
        if (c.projectText)
            folder.Write("p/x.prj", c.projectText);
        // A new recorder for each case, so Texts() holds that case's message alone.
        platform::ScopedRecordingPresenter recorder;
        EXPECT_EQ(OpenProject(project, Full("p/x.prj"), host), 0);
        EXPECT_EQ(recorder->Texts(), std::vector<std::string>{c.message});
        EXPECT_FALSE(project.projectOpen);
    }
}

TEST_F(ProjectOpenTest, OpenActivatesTheProjectAndItsStartFile)
{
    // START.ASM differs in case from the start.asm on disk; the start file and the opened document
    // are expected in the disk spelling.
    folder.Write("p/x.prj", "[LINK]\r\nITEM_1=main.asm\r\nITEM_2=start.asm\r\n[INI]\r\nOPEN_FILE=START.ASM\r\n");
    platform::ScopedRecordingPresenter recorder;
    EXPECT_EQ(OpenProject(project, Full("p/x.prj"), host), 1);
    EXPECT_TRUE(recorder->Messages().empty());
    EXPECT_TRUE(project.projectOpen);
    EXPECT_EQ(project.projectFolder, Full("p/"));
    EXPECT_EQ(project.firstFile, Full("p/main.asm"));
    EXPECT_EQ(project.startFile, Full("p/start.asm"));
    EXPECT_EQ(project.link, (std::vector<std::string>{Full("p/main.asm"), Full("p/start.asm")}));
    // The order matters: documents are closed before the title changes, the title already shows
    // the project as open, and the start file is opened last, after the tree is refreshed.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"clear ok", "close", "title {Proj : " + Full("p/x.prj") + "}",
                                                     "out of date", "debug state", "tree",
                                                     "open " + Full("p/start.asm")}));

    // The project already open: no documents are closed.
    host.calls.clear();
    EXPECT_EQ(OpenProject(project, Full("p/x.prj"), host), 1);
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "close"), 0);

    // An empty suffix means the build target was cleared too, since a target without an open
    // project would still be shown in braces.
    ResetProjectState(project, host);
    EXPECT_FALSE(project.projectOpen);
    EXPECT_EQ(ProjectTitleSuffix(project), "");
}

TEST_F(ProjectOpenTest, CancelledSaveQuestionKeepsTheCurrentState)
{
    folder.Write("p/x.prj", "[LINK]\r\nITEM_1=main.asm\r\n");
    host.closeAnswer = false;
    // The result is 1 even though nothing was opened: 0 stands for the failures shown above, so a
    // caller has to look at projectOpen to tell a cancelled open from a completed one.
    EXPECT_EQ(OpenProject(project, Full("p/x.prj"), host), 1);
    EXPECT_FALSE(project.projectOpen);
    EXPECT_EQ(project.buildTarget, "");
}

TEST(ProjectTitleTest, TargetIsShortenedToFiftyCharacters)
{
    // The second path has 59 characters. Replacing developer with ... leaves 53, still over 50, so
    // projects goes as well and 44 remain. In the third, the folders are dropped and the file name
    // is kept whole.
    const std::pair<const char*, const char*> cases[] = {
        {"/home/dev/demo.prj", "/home/dev/demo.prj"},
        {"/home/developer/projects/voice/firmware/release/v2/demo.prj", "/home/.../voice/firmware/release/v2/demo.prj"},
        {"/a/averyveryveryveryveryveryveryveryveryverylongname.prj", "averyveryveryveryveryveryveryveryveryverylongname.prj"},
    };
    for (auto [path, expected] : cases) {
        std::string shortened = AbbreviatePath(path, 50);
        EXPECT_EQ(shortened, expected);
    }
    ProjectLists project;
    project.buildTarget = "/w/a.asm";
    EXPECT_EQ(ProjectTitleSuffix(project), " {/w/a.asm}");
    // The same target now gets the "Proj : " label; the flag changes the label, not the path.
    project.projectOpen = true;
    EXPECT_EQ(ProjectTitleSuffix(project), " {Proj : /w/a.asm}");
}

} // namespace
} // namespace shell
