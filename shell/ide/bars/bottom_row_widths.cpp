/*
 * Measures and sets the widths of the docks that share the frame's bottom row. Each operation
 * first filters the caller's bars down to those standing in the row now, keeping their order, then
 * hands one width per bar to resizeDocks. Remember and Restore work as a pair over the kept
 * widths; MakeRoomFor uses current widths only.
 */
#include "ide/bars/bottom_row_widths.h"

#include "bars/sizing_bar.h"

#include <QDockWidget>
#include <QList>
#include <QMainWindow>

#include <algorithm>

namespace shell {
namespace {

QList<QDockWidget*> ShownInRow(QMainWindow& frame, const std::vector<QDockWidget*>& bars)
{
    QList<QDockWidget*> row;
    for (QDockWidget* bar : bars) {
        // isHidden, unlike isVisible, doesn't count a bar as away merely because the frame itself
        // isn't shown.
        if (bar && !bar->isHidden() && !bar->isFloating() &&
            frame.dockWidgetArea(bar) == Qt::BottomDockWidgetArea)
            row.push_back(bar);
    }
    return row;
}

} // namespace

void BottomRowWidths::Remember(QMainWindow& frame, const std::vector<QDockWidget*>& bars)
{
    widths_.clear();
    for (QDockWidget* bar : ShownInRow(frame, bars))
        widths_[bar] = bar->width();
}

void BottomRowWidths::Restore(QMainWindow& frame, const std::vector<QDockWidget*>& bars)
{
    const QList<QDockWidget*> row = ShownInRow(frame, bars);
    if (row.isEmpty())
        return;
    QList<int> widths;
    for (QDockWidget* bar : row) {
        const auto kept = widths_.find(bar);
        // Equal counts plus a hit for every bar mean the same set; two kept widths against a row
        // of one fall to equal shares.
        if (kept == widths_.end() || widths_.size() != static_cast<size_t>(row.size())) {
            const int share = std::max(frame.width() / static_cast<int>(row.size()),
                                       views::CSizingControlBar::kDefaultSize);
            widths = QList<int>(row.size(), share);
            break;
        }
        widths.push_back(kept->second);
    }
    frame.resizeDocks(row, widths, Qt::Horizontal);
}

void BottomRowWidths::MakeRoomFor(QMainWindow& frame, const std::vector<QDockWidget*>& bars, QDockWidget* shown)
{
    const QList<QDockWidget*> row = ShownInRow(frame, bars);
    if (row.size() < 2 || !row.contains(shown))
        return;
    const int share = std::max(frame.width() / static_cast<int>(row.size()), views::CSizingControlBar::kDefaultSize);
    int others = 0;
    for (QDockWidget* bar : row)
        others += bar == shown ? 0 : bar->width();
    QList<int> widths;
    // With a frame of 1200, a share of 400 and others at 750 and 250, those become 600 and 200.
    // The floor of 1 covers a share wider than the frame.
    for (QDockWidget* bar : row)
        widths.push_back(bar == shown ? share : std::max(1, bar->width() * (frame.width() - share) / std::max(others, 1)));
    frame.resizeDocks(row, widths, Qt::Horizontal);
}

} // namespace shell
