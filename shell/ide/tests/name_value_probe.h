// What a name/value view in a bar shows, and where its rows are, for the
// tests of the bars that hold them.
#pragma once

#include "auto_view/auto_view_window.h"

#include <QPoint>

#include <string>
#include <vector>

namespace shell::testing {

// The texts the view paints, in order.
inline std::vector<std::string> Shown(views::AutoViewWindow& view)
{
    views::DisplayList list;
    view.Model().Draw(list);
    std::vector<std::string> texts;
    for (const views::DisplayText& text : list.Texts())
        texts.push_back(text.text);
    return texts;
}

// The texts the view paints in the changed colour.
inline std::vector<std::string> RedTexts(views::AutoViewWindow& view)
{
    views::DisplayList list;
    view.Model().Draw(list);
    std::vector<std::string> red;
    for (const views::DisplayText& text : list.Texts())
        if (text.colour == views::kChangedColour)
            red.push_back(text.text);
    return red;
}

// The row's middle in the view's viewport; row 0 is the first under the header.
inline QPoint RowPoint(views::AutoViewWindow& view, int row, int x)
{
    return {x, (row + 1) * view.Model().RowHeight() + view.Model().RowHeight() / 2};
}

} // namespace shell::testing
