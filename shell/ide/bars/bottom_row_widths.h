// The widths of the bars in the frame's bottom row, kept while the Lu bars
// are away (an assembly view is active in a Lu session) and given back when
// they return: docks hidden and shown again in a row would otherwise come
// back narrower each time. When the row then holds other bars than it did,
// each visible bar takes an equal share of the frame, at least the bars'
// default size, so that each shows its values.
#pragma once

#include <map>
#include <vector>

class QDockWidget;
class QMainWindow;

namespace shell {

class BottomRowWidths {
public:
    // `bars` are the bars the row may hold, left to right.
    void Remember(QMainWindow& frame, const std::vector<QDockWidget*>& bars);
    void Restore(QMainWindow& frame, const std::vector<QDockWidget*>& bars);
    // `shown` has just joined the row: it takes an equal share of the frame,
    // and the others give it up in proportion to their widths.
    static void MakeRoomFor(QMainWindow& frame, const std::vector<QDockWidget*>& bars, QDockWidget* shown);

private:
    std::map<QDockWidget*, int> widths_;
};

} // namespace shell
