// The window of the disassembly view: paints the listing with the margin
// icons, reports its cursor, offers the view's context menu and gives the
// Disassembly bar the view's layout hook.
#pragma once

#include "bars/sizing_bar.h"
#include "disassembly/dis_view.h"
#include "line_views/line_view_area.h"

#include <functional>
#include <memory>

class QMenu;

namespace views {

class DisViewWindow : public LineViewArea {
public:
    // What the view asks of the frame.
    struct FrameActions {
        // Shows a source position in its editor view.
        std::function<void(const assembler::CodeRecord&)> showSource;
        // Hide of the context menu.
        std::function<void()> hideBar;
        // The cursor moved: 0-based column and line.
        std::function<void(int column, int line)> cursorMoved;
    };

    explicit DisViewWindow(std::unique_ptr<DisView> view, QWidget* parent = nullptr);
    ~DisViewWindow() override;

    DisView& Model() { return static_cast<DisView&>(View()); }
    const DisView& Model() const { return static_cast<const DisView&>(View()); }
    void SetFrameActions(FrameActions actions) { actions_ = std::move(actions); }

    void AttachListing();
    void FreeListing();
    void ScrollToProgramCounter();

    // The context menu's commands.
    void GoToSource();
    void ShowNextStatement();
    void ToggleCodeWords();

    // The bar's layout hook: the code-words mode, only while `debugLayout`.
    static LayoutHook Hook(std::function<bool()> debugLayout);
    // The context menu the right button shows; the caller owns it.
    QMenu* MakeContextMenu();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void ReportCursor();

    FrameActions actions_;
};

} // namespace views
