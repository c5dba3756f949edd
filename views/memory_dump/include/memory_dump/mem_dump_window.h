// The window of a memory dump: hands typed hexadecimal digits to its
// MemDump, offers the context menu of a memory tab ("Use HorzScroll",
// "Docking View", "Hide") or of a file display (the cell formats and
// "Display by text format"), and gives the Memory bar its layout hook.
#pragma once

#include "bars/sizing_bar.h"
#include "line_views/line_view_area.h"
#include "memory_dump/mem_dump.h"

#include <functional>
#include <memory>

class QMenu;

namespace views {

class MemDumpWindow : public LineViewArea {
public:
    // The Memory bar's number, for Hide.
    static constexpr int kMemoryBarIndex = 6;

    explicit MemDumpWindow(std::unique_ptr<MemDump> view, QWidget* parent = nullptr);

    MemDump& Model() { return static_cast<MemDump&>(View()); }
    const MemDump& Model() const { return static_cast<const MemDump&>(View()); }

    // Hide of a memory tab's menu: the frame hides the bar of that number.
    void SetHideBar(std::function<void(int barIndex)> hide) { hideBar_ = std::move(hide); }
    // After a typed digit was written: the frame repaints its debug views;
    // without one, this view alone.
    void SetAfterEdit(std::function<void()> edited) { afterEdit_ = std::move(edited); }
    // "Display by text format" of a file display.
    void SetReopenAsText(std::function<void()> reopen) { reopenAsText_ = std::move(reopen); }

    // LoadBlock, then the picture.
    void LoadBlock();
    // The cursor on the item, the view focused.
    void GoToAddress(std::uint32_t index);

    // The memory tabs' layout hook: the align flag, only while `debugLayout`.
    static LayoutHook Hook(std::function<bool()> debugLayout);
    // The context menu the right button shows; null when it has no items.
    // The caller owns it.
    QMenu* MakeContextMenu();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void SetCellFormat(int itemDigits);

    std::function<void(int)> hideBar_;
    std::function<void()> afterEdit_;
    std::function<void()> reopenAsText_;
};

} // namespace views
