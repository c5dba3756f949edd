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

} // namespace shell
