/*
 * Works out the entries of a workspace context menu as plain data, from the view, the item's path
 * and the state passed in. Entries of the view itself come first, then the two that every view
 * shares.
 */
#include "workspace/workspace_menu.h"

#include "commands/menu_command_ids.h"


namespace shell {
namespace {

void AddFileViewEntries(std::vector<WorkspaceMenuEntry>& menu, const TreeNode& root, const NodePath& item,
                        const WorkspaceMenuState& state)
{
    const TreeNode* node = NodeAt(root, item);
    // A stale path or a "No Project" tree adds nothing here, so only the shared entries remain.
    if (!node || root.data != kRootFolder || root.text == kNoProjectText)
        return;
    if (item.empty()) {
        menu.push_back({ID_WORKSPACE_BUILD, "Build", false, false});
        if (state.projectOpen)
            menu.push_back({ID_WORKSPACE_ADD_FILES, "Add Files to Project..."});
        return;
    }
    if (node->IsFolder()) {
        if (state.projectOpen && node->data == kFirstFolder)
            menu.push_back({ID_WORKSPACE_ADD_FILES, "Add Files to Project..."});
        else if (state.projectOpen && node->data == kSecondFolder)
            menu.push_back({ID_WORKSPACE_ADD_FILES, "Add Files to Folder..."});
        return;
    }
    menu.push_back({ID_WORKSPACE_OPEN, "Open"});
    // NodeAt has already found the item, so item[0] is a valid index. The folder's code, not its
    // caption, decides what may be done with the file: deleting needs the source or header folder,
    // compiling the source folder and `compileOption`.
    const uint32_t folder = item.size() == 2 ? root.children[static_cast<size_t>(item[0])].data : 0;
    if (!state.projectOpen)
        return;
    if (folder == kFirstFolder || folder == kSecondFolder)
        menu.push_back({ID_WORKSPACE_DELETE, "Delete"});
    if (folder == kFirstFolder && state.compileOption)
        menu.push_back({ID_WORKSPACE_COMPILE, "Compile " + node->text});
}

} // namespace

std::vector<WorkspaceMenuEntry> WorkspaceContextMenu(WorkspaceViewKind view, const TreeNode& root,
                                                     const NodePath& item, const WorkspaceMenuState& state)
{
    std::vector<WorkspaceMenuEntry> menu;
    if (view == WorkspaceViewKind::Files) {
        AddFileViewEntries(menu, root, item, state);
    } else if (view == WorkspaceViewKind::Labels) {
        menu.push_back({ID_WORKSPACE_SORT_BY_NAME, "Sort by Name", true, state.order == LabelOrder::ByName});
        menu.push_back({ID_WORKSPACE_SORT_BY_LOCATION, "Sort by Location", true,
                        state.order == LabelOrder::ByLocation});
    }
    // The blank entry divides the view's own entries from the shared ones; with nothing above, it
    // would open the menu.
    if (!menu.empty())
        menu.push_back({});
    menu.push_back({ID_WORKSPACE_DOCKING_VIEW, "Docking View", true, state.docked});
    menu.push_back({ID_WORKSPACE_HIDE, "Hide"});
    return menu;
}

} // namespace shell
