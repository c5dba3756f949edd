/*
 * Turns user actions in the project's file tree into edits of the tree and the project lists. An
 * edit works on a copy of the tree, and Show then replaces the displayed one. Adding and deleting
 * change the project lists at once, while a drag reorders only the tree, and the lists follow when
 * TakeOverInto is called. A drag runs from press through move to release, sharing pressed_,
 * pressPoint_ and dragging_, and ends in EndDrag.
 */
#include "file_view.h"

#include "workspace/file_tree_edits.h"

#include "commands/menu_command_ids.h"
#include "paths/app_message.h"
#include "paths/path_parts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace shell {

File_View::File_View(WorkspaceHost& host, QWidget* parent) : CFileView(WorkspaceViewKind::Files, host, parent) {}

void File_View::Rebuild(const FileTreeInput& input) { Show(BuildFileTree(input)); }

void File_View::TakeOverInto(ProjectLists& project, bool withHeaders) const
{
    SyncProjectListsFromTree(Tree(), project, withHeaders);
}

void File_View::OpenItem(const TreeNode& item)
{
    if (item.path.empty())
        return;
    // The mode is set for each file opened, so a file with another extension switches it off
    // again.
    Host().SetLuMode(HasExtension(item.path, {".LU"}));
    Host().ActivateFile(item.path);
}

void File_View::RunCommand(int id, const NodePath& context)
{
    switch (id) {
    case ID_WORKSPACE_ADD_FILES:
        AddFilesToProject(context);
        break;
    case ID_WORKSPACE_DELETE:
        RemoveFileFromProject(context);
        break;
    case ID_WORKSPACE_BUILD:
        // The empty name asks for the whole project; the compile command below passes one file's
        // path instead.
        Host().BuildProjectModules({});
        break;
    case ID_WORKSPACE_COMPILE:
        if (const TreeNode* node = NodeAt(Tree(), context))
            Host().BuildProjectModules(node->path);
        break;
    default:
        CFileView::RunCommand(id, context);
    }
}

void File_View::AddFilesToProject(const NodePath& context)
{
    const std::optional<std::string> path = Host().PromptSourceFile();
    if (!path || path->empty())
        return;
    TreeNode tree = Tree();
    // A returned text means that nothing was changed, so the copy is dropped and the shown tree
    // stays.
    if (std::optional<std::string> refusal = AddFileToFolder(tree, context, *path, Host().Project())) {
        AppMessageBox(*refusal, platform::kMsgIconQuestion);
        return;
    }
    Show(std::move(tree));
}

void File_View::RemoveFileFromProject(const NodePath& item)
{
    TreeNode tree = Tree();
    // The qualifier is needed: inside the class the member of the same name hides the free
    // function.
    if (shell::RemoveFileFromProject(tree, item, Host().Project()))
        Show(std::move(tree));
}

void File_View::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && currentItem()) {
        RemoveFileFromProject(PathOf(currentItem()));
        return;
    }
    if (event->key() == Qt::Key_Escape && dragging_) {
        EndDrag();
        return;
    }
    CFileView::keyPressEvent(event);
}

// Dragging is done by hand, with the mouse held by the view, so that only a
// drop within the dragged item's folder can happen.
void File_View::mousePressEvent(QMouseEvent* event)
{
    CFileView::mousePressEvent(event);
    // Any new press forgets the earlier item, so a press on a folder or with another button cannot
    // start a drag.
    pressed_.reset();
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !item || !Host().Project().projectOpen)
        return;
    const NodePath path = PathOf(item);
    // Resource items carry folder-coded data too, so they cannot be dragged either.
    if (const TreeNode* node = NodeAt(Tree(), path); node && !node->IsFolder()) {
        pressed_ = path;
        pressPoint_ = event->position().toPoint();
    }
}

std::optional<NodePath> File_View::DropTargetAt(const QPoint& position) const
{
    QTreeWidgetItem* item = itemAt(position);
    if (!item || !pressed_)
        return std::nullopt;
    NodePath target = PathOf(item);
    if (!CanDropOn(Tree(), *pressed_, target))
        return std::nullopt;
    return target;
}

void File_View::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    if (!pressed_ || !(event->buttons() & Qt::LeftButton))
        return CFileView::mouseMoveEvent(event);
    // Small movements still count as a click. With a start distance of 10, a move by 6 and 3 gives
    // 9 and is ignored; 7 and 3 starts the drag.
    if (!dragging_ && (position - pressPoint_).manhattanLength() < QApplication::startDragDistance())
        return;
    if (!dragging_) {
        dragging_ = true;
        // The view then gets the mouse events outside its area too, until EndDrag releases the
        // mouse.
        grabMouse();
    }
    const std::optional<NodePath> target = DropTargetAt(position);
    viewport()->setCursor(target ? Qt::ArrowCursor : Qt::ForbiddenCursor);
    if (target)
        setCurrentItem(ItemAt(*target));
}

void File_View::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragging_) {
        pressed_.reset();
        return CFileView::mouseReleaseEvent(event);
    }
    // The target and the dragged path must be taken before EndDrag, which clears pressed_.
    const std::optional<NodePath> target = DropTargetAt(event->position().toPoint());
    const NodePath dragged = *pressed_;
    EndDrag();
    TreeNode tree = Tree();
    if (target && DropOn(tree, dragged, *target))
        Show(std::move(tree));
}

// Serves both a release and Escape. It changes no tree, so a cancelled drag leaves the order as it
// was.
void File_View::EndDrag()
{
    dragging_ = false;
    pressed_.reset();
    releaseMouse();
    viewport()->unsetCursor();
}

} // namespace shell
