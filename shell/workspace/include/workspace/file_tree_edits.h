// The FileView's edits of the project: adding a file to a folder, deleting
// one, and reordering by drag and drop within one folder. Each edit changes
// the tree and the project list it stands for together.
#pragma once

#include "project/project_lists.h"
#include "workspace/tree_node.h"

#include <optional>
#include <string>
#include <string_view>

namespace shell {

// The refusal of a file the project already holds (LINK or HEAD).
std::string AlreadyInProjectMessage(std::string_view path);

// Appends `path` to the list of the folder at `context` (the root stands
// for "Source Files") and an item under that folder. A file already in
// LINK or HEAD answers the refusal's text and changes nothing; a context
// that is no such folder changes nothing either.
std::optional<std::string> AddFileToFolder(TreeNode& root, const NodePath& context, const std::string& path,
                                           ProjectLists& project);

// Deletes a file item of "Source Files" (LINK) or "Header Files" (HEAD):
// the first list entry equal to its path, then the item. False for any
// other item, or without a project.
bool RemoveFileFromProject(TreeNode& root, const NodePath& item, ProjectLists& project);

// True when `dragged` may drop on `target`: two different file items of
// one folder.
bool CanDropOn(const TreeNode& root, const NodePath& dragged, const NodePath& target);

// Moves the dragged item in front of the target, or right after it when
// the target directly follows it (so the two swap). False when the drop
// is not allowed.
bool DropOn(TreeNode& root, const NodePath& dragged, const NodePath& target);

} // namespace shell
