/*
 * Shows a plain TreeNode tree as Qt items and keeps the two in step for the derived views. Show
 * stores the tree in root_ and rebuilds the items from it, so an item and its node have the same
 * child indexes. PathOf and NodeAt use this to get from a clicked item to its node. Double-clicks
 * and menu commands end in the virtual OpenItem and RunCommand, while the expanded state of
 * folders lives in expandedBits_ and outlasts a rebuild.
 */
#include "workspace_tree_view.h"

#include "commands/menu_command_ids.h"
#include "commands/edit_commands.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QStyle>

namespace shell {
namespace {

QIcon ImageIcon(int image)
{
    QStyle* style = QApplication::style();
    switch (image) {
    case kOpenFolderImage:
        return style->standardIcon(QStyle::SP_DirOpenIcon);
    case kClosedFolderImage:
        return style->standardIcon(QStyle::SP_DirClosedIcon);
    default:
        return style->standardIcon(QStyle::SP_FileIcon);
    }
}

// Reads back the node data that Fill stored in column 0 under the user role.
uint32_t DataOf(const QTreeWidgetItem* item) { return item->data(0, Qt::UserRole).toUInt(); }

} // namespace

CFileView::CFileView(WorkspaceViewKind kind, WorkspaceHost& host, QWidget* parent)
    : QTreeWidget(parent), kind_(kind), host_(host)
{
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setExpandsOnDoubleClick(true);
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { OnExpandedChanged(item, true); });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) { OnExpandedChanged(item, false); });
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // Folders are held back here and in RunCommand, so OpenItem can take the data as a
        // position or a file. A double-click on a folder only expands or collapses it.
        if (const TreeNode* node = NodeAt(root_, PathOf(item)); node && !node->IsFolder())
            OpenItem(*node);
    });
    Show(TreeNode{kNoProjectText, kRootFolder, {}, {}});
}

void CFileView::SetExpandedBits(uint32_t bits)
{
    expandedBits_ = bits;
    Show(root_);
}

// The tree comes by value, so a caller may pass root_ itself. All items are destroyed and made
// anew: item pointers kept from before are invalid afterwards, and the selection is lost.
void CFileView::Show(TreeNode root)
{
    root_ = std::move(root);
    // Expansion signals raised while filling may change icons but must not count as the user's
    // choice.
    filling_ = true;
    clear();
    Fill(nullptr, root_);
    filling_ = false;
}

void CFileView::Fill(QTreeWidgetItem* parent, const TreeNode& node)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, QString::fromStdString(node.text));
    item->setData(0, Qt::UserRole, node.data);
    // ShowsAsFolder must be asked first, as ExpandedBit gives a valid shift only for folder codes.
    // For 0xFFFFFFF2, which is -14, the shift is 2 and the mask 4. Folders with the same code
    // share one bit, so a rebuild opens or closes them together.
    const bool open = node.ShowsAsFolder() && (expandedBits_ & ExpandedBit(node.data)) != 0;
    item->setIcon(0, ImageIcon(node.ShowsAsFolder() ? (open ? kOpenFolderImage : kClosedFolderImage) : kFileImage));
    for (const TreeNode& child : node.children)
        Fill(item, child);
    if (open)
        item->setExpanded(true);
}

void CFileView::OnExpandedChanged(QTreeWidgetItem* item, bool expanded)
{
    const uint32_t data = DataOf(item);
    // Leaves out file and resource items, which have no folder picture and no bit of their own.
    if (!IsFolderData(data) || data == kResourceItem)
        return;
    item->setIcon(0, ImageIcon(expanded ? kOpenFolderImage : kClosedFolderImage));
    if (filling_)
        return;
    if (expanded)
        expandedBits_ |= ExpandedBit(data);
    else
        expandedBits_ &= ~ExpandedBit(data);
}

// Climbs to the root and puts each index in front: the second child of the root's first child
// gives {0, 1}. The root gives an empty path, and so does null, so callers must check for a
// missing item themselves.
NodePath CFileView::PathOf(const QTreeWidgetItem* item) const
{
    NodePath path;
    for (; item && item->parent(); item = item->parent())
        path.insert(path.begin(), item->parent()->indexOfChild(const_cast<QTreeWidgetItem*>(item)));
    return path;
}

// The way back from PathOf. An index without a child yields null, and the next step or the caller
// then sees it.
QTreeWidgetItem* CFileView::ItemAt(const NodePath& path) const
{
    QTreeWidgetItem* item = topLevelItem(0);
    for (int index : path) {
        if (!item)
            return nullptr;
        item = item->child(index);
    }
    return item;
}

// The sort order keeps its default here; the label view overrides this to add its own.
WorkspaceMenuState CFileView::MenuState()
{
    WorkspaceMenuState state;
    state.projectOpen = host_.Project().projectOpen;
    state.compileOption = host_.CompileOption();
    state.docked = host_.BarDocked();
    return state;
}

QMenu* CFileView::CreateContextMenu(QTreeWidgetItem* item)
{
    const NodePath context = PathOf(item);
    auto* menu = new QMenu(this);
    // The menu deletes itself on closing, so the caller must not keep the pointer.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const WorkspaceMenuEntry& entry : WorkspaceContextMenu(kind_, root_, context, MenuState())) {
        if (entry.id == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromStdString(entry.text));
        action->setEnabled(entry.enabled);
        // Only a checked entry is made checkable, so the others show no empty box.
        action->setCheckable(entry.checked);
        action->setChecked(entry.checked);
        // The path is captured rather than the item, because a rebuild destroys items; commands
        // look the node up again.
        connect(action, &QAction::triggered, this, [this, id = entry.id, context] { RunCommand(id, context); });
    }
    return menu;
}

void CFileView::contextMenuEvent(QContextMenuEvent* event)
{
    // The pointer's item (the event comes through the viewport), or for the
    // menu key the current one.
    QTreeWidgetItem* item = event->reason() == QContextMenuEvent::Keyboard ? currentItem() : itemAt(event->pos());
    if (!item)
        return;
    setCurrentItem(item);
    // A menu opened by key has no useful pointer position, so it appears at the middle of the
    // current item.
    const QPoint at = event->reason() == QContextMenuEvent::Keyboard
                          ? viewport()->mapToGlobal(visualItemRect(item).center())
                          : event->globalPos();
    CreateContextMenu(item)->popup(at);
}

// Handles what the views have in common. Derived views take their own ids first and pass the rest
// on to here; an unknown id does nothing.
void CFileView::RunCommand(int id, const NodePath& context)
{
    switch (id) {
    case ID_WORKSPACE_DOCKING_VIEW:
        host_.ToggleBarDocking();
        break;
    case ID_WORKSPACE_HIDE:
        host_.HideBar();
        break;
    case ID_WORKSPACE_OPEN:
        // The lookup may find nothing if the tree has changed since the menu was built.
        if (const TreeNode* node = NodeAt(root_, context); node && !node->IsFolder())
            OpenItem(*node);
        break;
    default:
        break;
    }
}

// Only reports whether the id is an edit command; the tree itself carries none of them out.
bool CFileView::OnCommand(int id) { return IsEditCommand(id); }

std::optional<CommandState> CFileView::UpdateCommand(int id)
{
    return DisabledEditCommand(id);
}

} // namespace shell
