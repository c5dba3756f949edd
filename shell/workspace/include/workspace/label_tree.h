// The InfoView's tree of the code and data labels of the last build, and
// the CallTree's tree of the procedure calls, both filled by the
// assembler's walks.
#pragma once

#include "workspace/tree_node.h"

#include <string_view>

namespace assembler {
struct AsmState;
}

namespace shell {

enum class LabelOrder { ByName, ByLocation };

// "No Project" without a build target; "<name> information" with the empty
// folders "Code Label" and "Data Label" until a build succeeded; after one
// (`built` set) "<name> infomatiom" with the folders filled and sorted.
TreeNode BuildLabelTree(std::string_view buildTarget, const assembler::AsmState* built, LabelOrder order);

// Sorts the items of every root child: by name (without regard to case) or
// by their data (the definition position), ascending.
void SortLabelFolders(TreeNode& root, LabelOrder order);

// "<name> Call_Tree" with "Main Code" and "Interrupt"; filled from `built`
// when a build succeeded. The call data keeps its recursion bit 31.
TreeNode BuildCallTree(std::string_view buildTarget, assembler::AsmState* built);

} // namespace shell
