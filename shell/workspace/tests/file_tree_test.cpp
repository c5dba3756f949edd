// The FileView's tree from the project lists, the build's files and the Lu mode.
#include "tree_printer.h"

#include "workspace/file_tree.h"

#include "platform/temporary_folder.h"

#include <gmock/gmock.h>

namespace shell {
namespace {

using ::testing::ElementsAre;
using testing::TreeLines;

// The DEPEND list holds one plain include file, one library and one hidden source, so that a
// single tree shows all three treatments. The capitals in two of the names check that case is
// ignored.
ProjectLists OpenProject()
{
    ProjectLists project;
    project.buildTarget = "/p/demo.prj";
    project.projectOpen = true;
    project.link = {"/p/a.asm", "/p/b.asm", "/p/c.asm"};
    project.head = {"/p/h.inc"};
    project.depend = {"/p/y.inc", "/p/X.LIB", "/p/TQ30K.ASM"};
    return project;
}

// The lone root still carries the root folder's code, so code that looks at the code has to
// compare the caption as well to tell this tree from a real one.
TEST(FileTreeTest, WithoutBuildTargetOnlyNoProject)
{
    ProjectLists project;
    EXPECT_THAT(TreeLines(BuildFileTree(FileTreeInput(project))), ElementsAre("No Project"));
    EXPECT_EQ(BuildFileTree(FileTreeInput(project)).data, kRootFolder);
}

// Libraries have their own folder; the assembler's own sources never show.
TEST(FileTreeTest, ProjectShowsItsListsAndSplitsLibraries)
{
    const ProjectLists project = OpenProject();
    const TreeNode root = BuildFileTree(FileTreeInput(project));
    // TQ30K.ASM is in DEPEND but in neither folder, and X.LIB appears only under "Library files".
    EXPECT_THAT(TreeLines(root, true),
                ElementsAre("demo files", "  Source Files", "    a.asm = /p/a.asm", "    b.asm = /p/b.asm",
                            "    c.asm = /p/c.asm", "  Header Files", "    h.inc = /p/h.inc", "  Include files",
                            "    y.inc = /p/y.inc", "  Library files", "    X.LIB = /p/X.LIB"));
    EXPECT_EQ(root.children[0].data, kFirstFolder);
    EXPECT_EQ(root.children[1].data, kSecondFolder);
    // The include and library folders share one code, so only the caption tells them apart.
    EXPECT_EQ(root.children[2].data, kIncludeFolder);
    EXPECT_EQ(root.children[3].data, kIncludeFolder);
}

// After a build of a single file: the file, its include files, its resources.
TEST(FileTreeTest, SingleFileAfterBuildShowsIncludesAndResources)
{
    ProjectLists project;
    project.buildTarget = "/s/demo.asm";
    const std::vector<std::string> built = {"/s/demo.asm", "/s/DEMO16.H", "/s/tq30k.asm",
                                            "Varlo Internal File : "};
    FileTreeInput input(project);
    // The target itself is dropped here, as the source folder already shows it. /s/tq30k.asm
    // passes this step and is held back later, when the tree is filled.
    input.buildFiles = BuildIncludeFiles(built, project);
    // The backslashes check that the file name is cut out of a Windows path too.
    input.resources = {"..\\lu\\HELLO.WAV"};
    input.withResources = true;
    const TreeNode root = BuildFileTree(input);
    EXPECT_THAT(TreeLines(root), ElementsAre("demo files", "  Source Files", "    demo.asm", "  Include files",
                                             "    DEMO16.H", "  Resource Files", "    HELLO.WAV"));
    EXPECT_EQ(root.children[2].children[0].data, kResourceItem);

    // With no build files and no resources wanted, a single file's tree has no include folder at
    // all, unlike a project's, which keeps an empty one.
    input.buildFiles.clear();
    input.withResources = false;
    EXPECT_THAT(TreeLines(BuildFileTree(input)), ElementsAre("demo files", "  Source Files", "    demo.asm"));
}

// A generated assembly file shows its Lu source first, in Lu mode only.
TEST(FileTreeTest, LuModeShowsTheLuSourceOfTheTarget)
{
    // A real folder is needed because the Lu source is shown only if it exists on disk. The
    // assembly file is never written: the target is listed without such a check.
    platform::TemporaryFolder folder;
    folder.Write("song.LU", "[DEVICE]\n");
    ProjectLists project;
    project.buildTarget = (folder / "song.ASM").string();
    EXPECT_THAT(TreeLines(BuildFileTree(FileTreeInput(project, true))),
                ElementsAre("song files", "  Source Files", "    song.LU", "    song.ASM"));
    EXPECT_THAT(TreeLines(BuildFileTree(FileTreeInput(project, false))),
                ElementsAre("song files", "  Source Files", "    song.ASM"));
}

TEST(FileTreeTest, NamedGroupsOfTheBuildBecomeFolders)
{
    const ProjectLists project = OpenProject();
    FileTreeInput input(project);
    // early.inc comes before the first star and belongs to no group, so it is missing below. So
    // are the project's DEPEND files, which named groups replace.
    input.buildFiles = {"/p/early.inc", "*Voices", "/p/v1.inc", "/p/v2.inc", "*Tables", "/p/t.inc"};
    EXPECT_THAT(TreeLines(BuildFileTree(input)),
                ElementsAre("demo files", "  Source Files", "    a.asm", "    b.asm", "    c.asm", "  Header Files",
                            "    h.inc", "  Voices", "    v1.inc", "    v2.inc", "  Tables", "    t.inc"));
}

TEST(FileTreeTest, BuildFileListDropsMarkersAndTheProjectsOwnFiles)
{
    const ProjectLists project = OpenProject();
    // Markers 1 and 3 take skipped.inc and skip2.inc with them, while 2 and 4 vanish alone and
    // leave y.inc and H.INC to be judged. A.ASM and H.INC then go because the link and head lists
    // have them in another case.
    const std::vector<std::string> built = {"/p/A.ASM", std::string(1, '\1'), "/p/skipped.inc", "/p/x.inc",
                                            std::string(1, '\2'), "/p/y.inc", std::string(1, '\3'), "/p/skip2.inc",
                                            std::string(1, '\4'), "/p/H.INC", "/p/z.inc"};
    EXPECT_THAT(BuildIncludeFiles(built, project), ElementsAre("/p/x.inc", "/p/y.inc", "/p/z.inc"));

    // For a single file only the target's own path is dropped; /p/a.asm stays because no project
    // lists are consulted.
    ProjectLists single;
    single.buildTarget = "/s/Demo.asm";
    EXPECT_THAT(BuildIncludeFiles({"/s/DEMO.ASM", "/p/a.asm"}, single), ElementsAre("/p/a.asm"));
}

TEST(FileTreeTest, IncludeFilesJoinTheDependListOnce)
{
    const ProjectLists project = OpenProject();
    FileTreeInput input(project);
    // Y.INC matches the DEPEND entry y.inc, whose spelling and place are kept; w.inc is new and
    // goes to the end.
    input.buildFiles = {"/p/Y.INC", "/p/w.inc"};
    const TreeNode root = BuildFileTree(input);
    EXPECT_THAT(TreeLines(root.children[2]), ElementsAre("Include files", "  y.inc", "  w.inc"));
}

TEST(FileTreeTest, ListsFollowTheTreeOrder)
{
    ProjectLists project = OpenProject();
    TreeNode root = BuildFileTree(FileTreeInput(project));
    // Swapping the first and third source turns a, b, c into c, b, a, and the emptied header
    // folder shows whether the head list was touched.
    std::swap(root.children[0].children[0], root.children[0].children[2]);
    root.children[1].children.clear();

    // Without headers the emptied folder must not clear the head list; the second call, with them,
    // does.
    SyncProjectListsFromTree(root, project, false);
    EXPECT_THAT(project.link, ElementsAre("/p/c.asm", "/p/b.asm", "/p/a.asm"));
    EXPECT_THAT(project.head, ElementsAre("/p/h.inc"));
    SyncProjectListsFromTree(root, project, true);
    EXPECT_TRUE(project.head.empty());

    // This tree is the bare "No Project" root without children. Copying from it would lose
    // keep.asm, so the sync has to return before it touches the lists.
    ProjectLists closed;
    closed.link = {"/q/keep.asm"};
    SyncProjectListsFromTree(BuildFileTree(FileTreeInput(closed)), closed, true);
    EXPECT_THAT(closed.link, ElementsAre("/q/keep.asm"));
}

} // namespace
} // namespace shell
