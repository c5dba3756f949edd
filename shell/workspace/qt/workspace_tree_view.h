// CFileView: the tree view under the three workspace tabs. It shows a
// TreeNode tree, keeps the folders' expanded bits across rebuilds, opens
// its context menu on the item under the pointer and, while it has the
// focus, disables the editing commands.
#pragma once

#include "workspace/tree_node.h"
#include "workspace/workspace_host.h"
#include "workspace/workspace_menu.h"

#include "commands/command_target.h"

#include <QTreeWidget>

class QMenu;

namespace shell {

class CFileView : public QTreeWidget, public CommandTarget {
public:
    CFileView(WorkspaceViewKind kind, WorkspaceHost& host, QWidget* parent = nullptr);

    const TreeNode& Tree() const { return root_; }
    uint32_t ExpandedBits() const { return expandedBits_; }
    void SetExpandedBits(uint32_t bits);

    // The tree's place of an item, and the item at a place.
    NodePath PathOf(const QTreeWidgetItem* item) const;
    QTreeWidgetItem* ItemAt(const NodePath& path) const;

    // The context menu of an item, built afresh; its actions run the
    // view's commands.
    QMenu* CreateContextMenu(QTreeWidgetItem* item);

    // CommandTarget: the editing commands are off while a tree has the focus.
    bool OnCommand(int id) override;
    std::optional<CommandState> UpdateCommand(int id) override;

protected:
    // Shows `root` (the expanded bits decide which folders are open).
    void Show(TreeNode root);
    TreeNode& MutableTree() { return root_; }
    WorkspaceHost& Host() { return host_; }
    virtual WorkspaceMenuState MenuState();
    // A command of the context menu on the item at `context`.
    virtual void RunCommand(int id, const NodePath& context);
    // A double-click or "Open" on a file item.
    virtual void OpenItem(const TreeNode& item) = 0;

    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void OnExpandedChanged(QTreeWidgetItem* item, bool expanded);
    void Fill(QTreeWidgetItem* parent, const TreeNode& node);

    WorkspaceViewKind kind_;
    WorkspaceHost& host_;
    TreeNode root_;
    uint32_t expandedBits_ = kAllExpanded;
    bool filling_ = false;
};

} // namespace shell
