// Adding, deleting and reordering files in the FileView changes the tree
// and the project list behind it together.
#include "tree_printer.h"

#include "workspace/file_tree.h"
#include "workspace/file_tree_edits.h"

#include <gmock/gmock.h>

namespace shell {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Gives each test an open project with three sources and one header, and the tree built from it,
// so that lists and tree agree at the start. No build files are set, which is why "Include files"
// shows up empty.
class FileTreeEditsTest : public ::testing::Test {
protected:
    FileTreeEditsTest()
    {
        project.buildTarget = "/p/demo.prj";
        project.projectOpen = true;
        project.link = {"/p/a.asm", "/p/b.asm", "/p/c.asm"};
        project.head = {"/p/h.inc"};
        root = BuildFileTree(FileTreeInput(project));
    }
    // The folder's own caption is the first line, with its items indented below.
    std::vector<std::string> Sources() const { return testing::TreeLines(root.children[0]); }

    ProjectLists project;
    TreeNode root;
};

TEST_F(FileTreeEditsTest, AFileAlreadyInTheProjectIsRefused)
{
    // The file is in the head list while the context is the source folder: both lists are
    // searched, ignoring case. The message repeats the path as the caller spelled it, not as the
    // list holds it.
    const std::optional<std::string> refusal = AddFileToFolder(root, {0}, "/P/H.INC", project);
    EXPECT_EQ(refusal, "One or more files could not be added to the specified project.\n\n"
                       "These files already exist in the project :\n/P/H.INC");
    EXPECT_THAT(project.link, ElementsAre("/p/a.asm", "/p/b.asm", "/p/c.asm"));
    EXPECT_EQ(root.children[0].children.size(), 3u);
}

TEST_F(FileTreeEditsTest, AddingGoesToTheFolderOfTheContextItem)
{
    EXPECT_EQ(AddFileToFolder(root, {}, "/p/d.asm", project), std::nullopt); // the root means Source Files
    EXPECT_EQ(AddFileToFolder(root, {1}, "/q/k.inc", project), std::nullopt);
    EXPECT_EQ(AddFileToFolder(root, {0, 1}, "/p/e.asm", project), std::nullopt); // a file item: nothing
    // /p/e.asm must be missing here: the call on a file item answers nullopt too, so only the
    // lists and the tree show that nothing was added.
    EXPECT_THAT(project.link, ElementsAre("/p/a.asm", "/p/b.asm", "/p/c.asm", "/p/d.asm"));
    EXPECT_THAT(project.head, ElementsAre("/p/h.inc", "/q/k.inc"));
    EXPECT_THAT(testing::TreeLines(root, true),
                ElementsAre("demo files", "  Source Files", "    a.asm = /p/a.asm", "    b.asm = /p/b.asm",
                            "    c.asm = /p/c.asm", "    d.asm = /p/d.asm", "  Header Files", "    h.inc = /p/h.inc",
                            "    k.inc = /q/k.inc", "  Include files"));
}

TEST_F(FileTreeEditsTest, DeleteRemovesTheFileFromItsList)
{
    // {0, 1} is b.asm. The list entry is found by its path and the tree item by its index, so both
    // results are checked.
    EXPECT_TRUE(RemoveFileFromProject(root, {0, 1}, project));
    EXPECT_THAT(project.link, ElementsAre("/p/a.asm", "/p/c.asm"));
    EXPECT_THAT(Sources(), ElementsAre("Source Files", "  a.asm", "  c.asm"));
    EXPECT_TRUE(RemoveFileFromProject(root, {1, 0}, project));
    EXPECT_TRUE(project.head.empty());

    EXPECT_FALSE(RemoveFileFromProject(root, {0}, project)); // a folder
    // {0, 0} is still a valid file item, so it is the closed project alone that makes the next
    // call fail.
    project.projectOpen = false;
    EXPECT_FALSE(RemoveFileFromProject(root, {0, 0}, project));
    EXPECT_THAT(project.link, ElementsAre("/p/a.asm", "/p/c.asm"));
}

TEST_F(FileTreeEditsTest, DropsReorderWithinOneFolder)
{
    struct Case {
        int dragged;
        int target;
        std::vector<std::string> order;
    };
    // Each order starts from a, b, c. The second and third cases end alike by different ways: onto
    // the direct neighbour the item goes behind it, onto a later one in front of it.
    const Case cases[] = {
        {2, 0, {"c.asm", "a.asm", "b.asm"}}, // the third onto the first: first
        {0, 1, {"b.asm", "a.asm", "c.asm"}}, // onto the next one: they swap
        {0, 2, {"b.asm", "a.asm", "c.asm"}}, // in front of the target
        {2, 1, {"a.asm", "c.asm", "b.asm"}},
    };
    for (const Case& c : cases) {
        // DropOn leaves the project lists alone, so a tree rebuilt from them starts every case in
        // the original order.
        TreeNode tree = BuildFileTree(FileTreeInput(project));
        EXPECT_TRUE(DropOn(tree, {0, c.dragged}, {0, c.target}));
        std::vector<std::string> names;
        for (const TreeNode& item : tree.children[0].children)
            names.push_back(item.text);
        // The indexes are printed on failure, since the cases share this one check.
        EXPECT_THAT(names, ElementsAreArray(c.order)) << c.dragged << " onto " << c.target;
    }
}

TEST_F(FileTreeEditsTest, DropsOutsideTheFolderAreRefused)
{
    // The refusals have different grounds: unequal path length, unequal parent, the same item, and
    // a folder instead of a file.
    EXPECT_FALSE(CanDropOn(root, {0, 2}, {1}));    // onto "Header Files"
    EXPECT_FALSE(CanDropOn(root, {0, 2}, {1, 0})); // onto a file of another folder
    EXPECT_FALSE(CanDropOn(root, {0, 2}, {0, 2})); // onto itself
    EXPECT_FALSE(CanDropOn(root, {0}, {1}));       // a folder
    EXPECT_FALSE(DropOn(root, {0, 2}, {1}));
    EXPECT_THAT(Sources(), ElementsAre("Source Files", "  a.asm", "  b.asm", "  c.asm"));

    // The new order is what the project saves.
    ASSERT_TRUE(DropOn(root, {0, 2}, {0, 0}));
    // Until this call the link list still has the old order; the sync copies the tree's order, c,
    // a, b, into it.
    SyncProjectListsFromTree(root, project, true);
    EXPECT_THAT(project.link, ElementsAre("/p/c.asm", "/p/a.asm", "/p/b.asm"));
}

} // namespace
} // namespace shell
