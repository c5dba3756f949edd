// RegView: the window of a register view. It hands the keys, the mouse and
// the scroll bars to its RegViewCore; hexadecimal digits reach it before
// any of the frame's keys while its cursor is placed; its context menu
// edits the group's text, docks the bar and hides the register bar.
#pragma once

#include "line_views/line_view_area.h"
#include "reg_view/reg_view_core.h"

#include <functional>
#include <memory>

class QMenu;

namespace views {

class RegView : public LineViewArea {
public:
    // The bar that holds the view, which Hide toggles.
    static constexpr int kRegisterBarIndex = 5;

    explicit RegView(std::unique_ptr<RegViewCore> core, QWidget* parent = nullptr);

    RegViewCore& Core() { return static_cast<RegViewCore&>(View()); }
    void SetIndex(int index);
    // The lists and layout anew, then the picture.
    void Refresh();
    // Hide: the frame toggles the bar of that index.
    void SetHideBar(std::function<void(int barIndex)> hide) { hideBar_ = std::move(hide); }
    // The context menu the right button shows; the caller owns it.
    QMenu* MakeContextMenu();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool IsDigitKey(const QKeyEvent& key) const;

    std::function<void(int)> hideBar_;
};

} // namespace views
