// The context menus of the workspace trees, as lists of entries the views
// turn into menus: each view's own entries, a separator, then "Docking
// View" and "Hide".
#pragma once

#include "workspace/label_tree.h"
#include "workspace/tree_node.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

enum class WorkspaceViewKind { Files, Labels, Calls };

struct WorkspaceMenuEntry {
    int id = 0; // 0: a separator
    std::string text;
    bool enabled = true;
    bool checked = false;
    bool operator==(const WorkspaceMenuEntry&) const = default;
};

struct WorkspaceMenuState {
    bool projectOpen = false;
    bool compileOption = false; // single modules may be compiled
    bool docked = true;         // the Workspace bar is docked
    LabelOrder order = LabelOrder::ByName;
};

// The menu opened on the item at `item` of the view's tree.
std::vector<WorkspaceMenuEntry> WorkspaceContextMenu(WorkspaceViewKind view, const TreeNode& root,
                                                     const NodePath& item, const WorkspaceMenuState& state);

} // namespace shell
