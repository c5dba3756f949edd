// File_View, the "FileView" tab: the project's files. Files are opened by a
// double-click, added and deleted through the context menu (Delete also by
// key), and reordered by dragging them within their folder.
#pragma once

#include "workspace_tree_view.h"

#include "workspace/file_tree.h"

#include <optional>

namespace shell {

class File_View : public CFileView {
public:
    explicit File_View(WorkspaceHost& host, QWidget* parent = nullptr);

    // RefreshWorkspaceViews: the tree from the project and the Lu mode,
    // with the include files and resources the last build listed.
    void Rebuild(const FileTreeInput& input);
    // SyncProjectListsFromTree: the lists take the tree's order.
    void TakeOverInto(ProjectLists& project, bool withHeaders) const;

protected:
    void RunCommand(int id, const NodePath& context) override;
    void OpenItem(const TreeNode& item) override;

    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void AddFilesToProject(const NodePath& context);
    void RemoveFileFromProject(const NodePath& item);
    // The file item under the pointer that the dragged item may drop on.
    std::optional<NodePath> DropTargetAt(const QPoint& position) const;
    void EndDrag();

    std::optional<NodePath> pressed_; // a file item under the left button
    QPoint pressPoint_;
    bool dragging_ = false;
};

} // namespace shell
