// The context menus of the three trees and the layout data of the tabs.
#include "workspace/file_tree.h"
#include "workspace/workspace_menu.h"

#include <gmock/gmock.h>

namespace shell {
namespace {

using ::testing::ElementsAre;

// Turns a menu into one string per entry so that a test can compare it whole, with the separator
// (id 0) as "|" and the grey and checked marks after the text. The tests build a tree, pick an
// item by its path of child indexes and vary the menu state. An empty path means the root.
std::vector<std::string> Texts(const std::vector<WorkspaceMenuEntry>& menu)
{
    std::vector<std::string> texts;
    for (const WorkspaceMenuEntry& entry : menu)
        texts.push_back(entry.id == 0 ? "|" : entry.text + (entry.enabled ? "" : " (grey)") +
                                                 (entry.checked ? " (checked)" : ""));
    return texts;
}

TEST(WorkspaceMenuTest, FileViewEntriesFollowTheItemAndTheProject)
{
    ProjectLists project;
    project.buildTarget = "/p/demo.prj";
    project.projectOpen = true;
    project.link = {"/p/a.asm"};
    project.depend = {"/p/y.inc"};
    const TreeNode root = BuildFileTree(FileTreeInput(project));
    WorkspaceMenuState state{true, true, true};
    // Holds state by reference, so later assignments to it change what the next calls return.
    const auto menu = [&](const NodePath& item) {
        return Texts(WorkspaceContextMenu(WorkspaceViewKind::Files, root, item, state));
    };
    EXPECT_THAT(menu({}), ElementsAre("Build (grey)", "Add Files to Project...", "|", "Docking View (checked)", "Hide"));
    EXPECT_THAT(menu({0}), ElementsAre("Add Files to Project...", "|", "Docking View (checked)", "Hide"));
    EXPECT_THAT(menu({1}), ElementsAre("Add Files to Folder...", "|", "Docking View (checked)", "Hide"));
    // Include files come from the depend list: their folder offers no adding, and its file below
    // no "Delete".
    EXPECT_THAT(menu({2}), ElementsAre("Docking View (checked)", "Hide"));
    EXPECT_THAT(menu({0, 0}), ElementsAre("Open", "Delete", "Compile a.asm", "|", "Docking View (checked)", "Hide"));
    EXPECT_THAT(menu({2, 0}), ElementsAre("Open", "|", "Docking View (checked)", "Hide"));

    state = {false, true, false};
    project.projectOpen = false;
    EXPECT_THAT(menu({}), ElementsAre("Build (grey)", "|", "Docking View", "Hide"));
    EXPECT_THAT(menu({0, 0}), ElementsAre("Open", "|", "Docking View", "Hide"));
    // Only the second value differs from the first round, and only "Compile a.asm" goes.
    state = {true, false, true};
    EXPECT_THAT(menu({0, 0}), ElementsAre("Open", "Delete", "|", "Docking View (checked)", "Hide"));
}

TEST(WorkspaceMenuTest, InfoViewChecksItsOrderAndCallTreeHasNothingOfItsOwn)
{
    const TreeNode root = BuildLabelTree("/s/t.asm", nullptr, LabelOrder::ByName);
    WorkspaceMenuState state;
    // The check mark follows this field, although the tree itself was built by name.
    state.order = LabelOrder::ByLocation;
    EXPECT_THAT(Texts(WorkspaceContextMenu(WorkspaceViewKind::Labels, root, {0}, state)),
                ElementsAre("Sort by Name", "Sort by Location (checked)", "|", "Docking View (checked)", "Hide"));
    // The Calls kind adds no entries, so no separator is put before the common ones.
    EXPECT_THAT(Texts(WorkspaceContextMenu(WorkspaceViewKind::Calls, root, {}, state)),
                ElementsAre("Docking View (checked)", "Hide"));
}

} // namespace
} // namespace shell
