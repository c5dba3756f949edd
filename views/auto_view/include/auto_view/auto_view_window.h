// The window of a name/value view: hands the mouse, the keys, drags and
// drops to its AutoView, opens the in-place edit box the view asks for,
// offers the view's context menu and the clipboard commands, and gives the
// bar the view's layout hook.
#pragma once

#include "auto_view/auto_view.h"
#include "bars/sizing_bar.h"
#include "line_views/line_view_area.h"

#include <QPoint>

#include <functional>
#include <memory>

class QMenu;

namespace views {

class AutoViewWindow : public LineViewArea {
public:
    explicit AutoViewWindow(std::unique_ptr<AutoView> view, QWidget* parent = nullptr);
    ~AutoViewWindow() override;

    AutoView& Model() { return static_cast<AutoView&>(View()); }
    // Hide of the context menu: the frame hides the view's bar.
    void SetHideBar(std::function<void(int barIndex)> hide) { hideBar_ = std::move(hide); }
    // After an edit: the frame repaints its visible debug views; without
    // one, this view alone.
    void SetAfterEdit(std::function<void()> edited);
    // The model changed from outside: the rows anew, then the picture.
    void Reload();

    // The Edit menu's commands while the view has the focus.
    void Copy();
    void Cut();
    void Paste();
    bool CanCopy() const;
    bool CanCut() const;
    bool CanPaste() const;

    // The bar's layout hook: the view's settings, only while `debugLayout`.
    static LayoutHook Hook(std::function<bool()> debugLayout);
    // The context menu the right button shows; the caller owns it.
    QMenu* MakeContextMenu();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void OpenEditor(const CellEditRequest& request);
    void StartDrag(const std::string& name);

    std::function<void(int)> hideBar_;
    // False once the window goes: a box closing with it hands nothing back.
    std::shared_ptr<bool> alive_;
    QPoint pressAt_;
};

} // namespace views
