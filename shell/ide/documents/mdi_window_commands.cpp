/*
 * Arranges the child windows of an MDI area. Each command collects the windows that are not
 * hidden, splits them by minimised state, gets rectangles from the arrangement functions and
 * applies them. Tiling and cascading line up the minimised windows first and then leave that strip
 * free at the bottom. ArrangeChosen sets the window states and hands over to one of these two.
 */
#include "ide/documents/mdi_window_commands.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

namespace shell {
namespace {

QList<QMdiSubWindow*> Windows(QMdiArea& area, bool minimised)
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : OpenWindows(area)) {
        if (window->isMinimized() == minimised)
            windows.append(window);
    }
    return windows;
}

WindowRect AreaRect(QMdiArea& area, int reservedBottom)
{
    const QRect r = area.viewport()->rect();
    // The height stays at least 1 in a very low area: 600 with 30 reserved gives 570, but 20 with
    // 30 reserved gives 1 instead of -10.
    return WindowRect{r.x(), r.y(), r.width(), std::max(1, r.height() - reservedBottom)};
}

void Place(const QList<QMdiSubWindow*>& windows, const std::vector<WindowRect>& rects)
{
    for (int i = 0; i < windows.size() && i < static_cast<int>(rects.size()); ++i) {
        const WindowRect& r = rects[static_cast<size_t>(i)];
        // The maximised state is left first, so that the rectangle is applied to a normal window.
        if (windows[i]->isMaximized())
            windows[i]->showNormal();
        windows[i]->setGeometry(r.x, r.y, r.width, r.height);
    }
}

// The height of the row of minimised windows, kept free by tiling.
int IconRowHeight(QMdiArea& area)
{
    const QList<QMdiSubWindow*> icons = Windows(area, true);
    // The first minimised window's height stands for the whole row.
    return icons.isEmpty() ? 0 : icons.front()->height();
}

} // namespace

QList<QMdiSubWindow*> OpenWindows(QMdiArea& area)
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : area.subWindowList()) {
        if (!window->isHidden())
            windows.append(window);
    }
    return windows;
}

void TileWindows(QMdiArea& area, TileDirection direction)
{
    ArrangeIcons(area);
    const QList<QMdiSubWindow*> windows = Windows(area, false);
    Place(windows, TileRects(static_cast<int>(windows.size()), AreaRect(area, IconRowHeight(area)), direction));
}

void CascadeWindows(QMdiArea& area)
{
    ArrangeIcons(area);
    const QList<QMdiSubWindow*> windows = Windows(area, false);
    // Each cascaded window is offset by the title bar height plus 4, so a 24 pixel title bar gives
    // a step of 28. The list may be empty, hence the check before front().
    const int step = windows.isEmpty() ? 0 : windows.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4;
    Place(windows, CascadeRects(static_cast<int>(windows.size()), AreaRect(area, IconRowHeight(area)), step));
}

void ArrangeIcons(QMdiArea& area)
{
    const QList<QMdiSubWindow*> icons = Windows(area, true);
    if (icons.isEmpty())
        return;
    const QSize size = icons.front()->size();
    // Nothing is reserved here, because the icons themselves occupy the bottom strip. The loop
    // below needs one rectangle for each icon.
    const std::vector<WindowRect> rects =
        IconRects(static_cast<int>(icons.size()), AreaRect(area, 0), size.width(), size.height());
    for (int i = 0; i < icons.size(); ++i)
        icons[i]->move(rects[static_cast<size_t>(i)].x, rects[static_cast<size_t>(i)].y);
}

void ArrangeChosen(QMdiArea& area, const QList<QMdiSubWindow*>& chosen, bool cascade, TileDirection direction)
{
    // Painting is held back until the end, so the restoring and minimising in between are not
    // shown.
    area.setUpdatesEnabled(false);
    // Out of the maximised mode first: in it the client maximises each
    // window it activates, also while others are being minimised.
    const QList<QMdiSubWindow*> windows = OpenWindows(area);
    for (QMdiSubWindow* window : windows)
        window->showNormal();
    for (QMdiSubWindow* window : windows) {
        if (!chosen.contains(window))
            window->showMinimized();
    }
    // Only the chosen windows are not minimised by now, so the general commands arrange just
    // those.
    if (cascade)
        CascadeWindows(area);
    else
        TileWindows(area, direction);
    // Activation comes last, since changing window states can move it to another window.
    if (!chosen.isEmpty())
        area.setActiveSubWindow(chosen.front());
    area.setUpdatesEnabled(true);
}

} // namespace shell
