/*
 * Fills the label and call trees from the last build and opens their items by the number each one
 * carries. The label view also keeps a sort order, which a rebuild, the menu state and the sort
 * commands share.
 */
#include "info_view.h"

#include "commands/menu_command_ids.h"

namespace shell {

Info_View::Info_View(WorkspaceHost& host, QWidget* parent) : CFileView(WorkspaceViewKind::Labels, host, parent) {}

void Info_View::Rebuild(std::string_view buildTarget, const assembler::AsmState* built)
{
    Show(BuildLabelTree(buildTarget, built, order_));
}

WorkspaceMenuState Info_View::MenuState()
{
    WorkspaceMenuState state = CFileView::MenuState();
    state.order = order_;
    return state;
}

void Info_View::RunCommand(int id, const NodePath& context)
{
    if (id != ID_WORKSPACE_SORT_BY_NAME && id != ID_WORKSPACE_SORT_BY_LOCATION)
        return CFileView::RunCommand(id, context);
    order_ = id == ID_WORKSPACE_SORT_BY_NAME ? LabelOrder::ByName : LabelOrder::ByLocation;
    // Sorting needs only the names and positions already in the tree, so the order can change
    // without the assembler's state.
    TreeNode tree = Tree();
    SortLabelFolders(tree, order_);
    Show(std::move(tree));
}

void Info_View::OpenItem(const TreeNode& item) { Host().ShowPosition(item.data); }

Call_View::Call_View(WorkspaceHost& host, QWidget* parent) : CFileView(WorkspaceViewKind::Calls, host, parent) {}

void Call_View::Rebuild(std::string_view buildTarget, assembler::AsmState* built)
{
    Show(BuildCallTree(buildTarget, built));
}

// Bit 31 marks recursion and is no part of the address: 0x80001234 opens 0x1234.
void Call_View::OpenItem(const TreeNode& item) { Host().ShowCodeAddress(item.data & 0x7FFFFFFF); }

} // namespace shell
