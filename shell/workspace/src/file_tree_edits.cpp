/*
 * Applies the user's edits to the file tree: adding, deleting and reordering files. Adding and
 * deleting change the tree and the matching project list in one call, so that the two stay in
 * step. DropOn changes only the tree; the new order reaches the lists through
 * SyncProjectListsFromTree.
 */
#include "workspace/file_tree_edits.h"

#include "paths/path_parts.h"
#include "platform/no_case.h"

#include <algorithm>

namespace shell {
namespace {

bool ListHolds(const std::vector<std::string>& list, std::string_view path)
{
    return std::any_of(list.begin(), list.end(),
                       [path](const std::string& entry) { return platform::PathEqualsNoCase(entry, path); });
}

// The project list a top-level folder stands for; null for the others.
std::vector<std::string>* ListOfFolder(const TreeNode& folder, ProjectLists& project)
{
    if (folder.data == kFirstFolder)
        return &project.link;
    if (folder.data == kSecondFolder)
        return &project.head;
    return nullptr;
}

bool IsFileItem(const TreeNode* node) { return node && !node->IsFolder(); }

// The path must not be empty, since end() - 1 needs an element. Callers check the length first,
// and CanDropOn does so by the order of its conditions.
NodePath ParentOf(const NodePath& path) { return NodePath(path.begin(), path.end() - 1); }

} // namespace

std::string AlreadyInProjectMessage(std::string_view path)
{
    return "One or more files could not be added to the specified project.\n\n"
           "These files already exist in the project :\n" +
           std::string(path);
}

std::optional<std::string> AddFileToFolder(TreeNode& root, const NodePath& context, const std::string& path,
                                           ProjectLists& project)
{
    if (ListHolds(project.link, path) || ListHolds(project.head, path))
        return AlreadyInProjectMessage(path);
    // An empty path is the root and stands for folder 0. A longer path, such as a file item's {0,
    // 1}, gives no folder, and the call then ends without a change; nullopt means "not refused",
    // not "added".
    const NodePath folderPath = context.empty() ? NodePath{0} : context;
    TreeNode* folder = folderPath.size() == 1 ? NodeAt(root, folderPath) : nullptr;
    std::vector<std::string>* list = folder ? ListOfFolder(*folder, project) : nullptr;
    if (!list || !project.projectOpen)
        return std::nullopt;
    list->push_back(path);
    folder->children.push_back(TreeNode{std::string(GetFileNamePart(path)), 0, path, {}});
    return std::nullopt;
}

bool RemoveFileFromProject(TreeNode& root, const NodePath& item, ProjectLists& project)
{
    if (!project.projectOpen || item.size() != 2 || !IsFileItem(NodeAt(root, item)))
        return false;
    TreeNode& folder = *NodeAt(root, ParentOf(item));
    std::vector<std::string>* list = ListOfFolder(folder, project);
    if (!list)
        return false;
    const std::string path = NodeAt(root, item)->path;
    const auto entry = std::find_if(list->begin(), list->end(),
                                    [&path](const std::string& e) { return platform::PathEqualsNoCase(e, path); });
    // The first matching entry goes. If the list has none, the item still leaves the tree.
    if (entry != list->end())
        list->erase(entry);
    folder.children.erase(folder.children.begin() + item.back());
    return true;
}

bool CanDropOn(const TreeNode& root, const NodePath& dragged, const NodePath& target)
{
    // Equal length and equal parent confine a drop to siblings; a path that leads nowhere gives a
    // null node and fails IsFileItem.
    return !dragged.empty() && dragged != target && dragged.size() == target.size() &&
           ParentOf(dragged) == ParentOf(target) && IsFileItem(NodeAt(root, dragged)) &&
           IsFileItem(NodeAt(root, target));
}

bool DropOn(TreeNode& root, const NodePath& dragged, const NodePath& target)
{
    if (!CanDropOn(root, dragged, target))
        return false;
    std::vector<TreeNode>& items = NodeAt(root, ParentOf(dragged))->children;
    const auto from = static_cast<size_t>(dragged.back());
    const auto to = static_cast<size_t>(target.back());
    // With a, b, c: dragging 0 onto 2 leaves b, c after the erase and inserts at 1, giving b, a,
    // c. Dragging 0 onto 1 also inserts at 1, since place 0 would put a back where it was.
    TreeNode moved = std::move(items[from]);
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(from));
    // In front of the target, or after it when it directly followed the
    // dragged item; the erase above moved every later item one up.
    const size_t place = to == from + 1 ? to : (to > from ? to - 1 : to);
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(place), std::move(moved));
    return true;
}

} // namespace shell
