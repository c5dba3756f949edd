// A tree as indented lines ("  " per level; file items with their path
// after " = " where they have one), so that a test states a whole tree.
#pragma once

#include "workspace/tree_node.h"

#include <string>
#include <vector>

namespace shell::testing {

inline void PrintTree(const TreeNode& node, int depth, std::vector<std::string>& lines, bool withPaths)
{
    std::string line(static_cast<size_t>(depth) * 2, ' ');
    line += node.text;
    if (withPaths && !node.path.empty())
        line += " = " + node.path;
    lines.push_back(line);
    for (const TreeNode& child : node.children)
        PrintTree(child, depth + 1, lines, withPaths);
}

inline std::vector<std::string> TreeLines(const TreeNode& root, bool withPaths = false)
{
    std::vector<std::string> lines;
    PrintTree(root, 0, lines, withPaths);
    return lines;
}

} // namespace shell::testing
