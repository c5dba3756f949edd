/*
 * Finds a node by following child indexes down from the root, and makes the root's caption; an
 * empty path is the root itself.
 */
#include "workspace/tree_node.h"

#include "paths/path_parts.h"

#include <filesystem>

namespace shell {

const TreeNode* NodeAt(const TreeNode& root, const NodePath& path)
{
    const TreeNode* node = &root;
    for (int index : path) {
        if (index < 0 || static_cast<size_t>(index) >= node->children.size())
            return nullptr;
        node = &node->children[static_cast<size_t>(index)];
    }
    return node;
}

TreeNode* NodeAt(TreeNode& root, const NodePath& path)
{
    return const_cast<TreeNode*>(NodeAt(static_cast<const TreeNode&>(root), path));
}

std::string RootText(std::string_view buildTarget, std::string_view suffix)
{
    // The leading space decides: " files" with /p/demo.prj gives "demo files", while a suffix
    // without it is the whole caption.
    if (suffix.empty() || suffix.front() != ' ')
        return std::string(suffix);
    const std::string name = std::filesystem::path(std::string(GetFileNamePart(buildTarget))).stem().string();
    return name + std::string(suffix);
}

} // namespace shell
