// What a memory view paints in the changed-item colour: the cells that a
// run or step changed.
#pragma once

#include "memory_dump/mem_dump_window.h"

#include <string>
#include <vector>

namespace shell::testing {

inline std::vector<std::string> ChangedCellTexts(views::MemDumpWindow& view)
{
    views::DisplayList list;
    view.Model().Draw(list);
    std::vector<std::string> red;
    for (const views::DisplayText& text : list.Texts()) {
        if (text.colour == views::kChangedItemColour)
            red.push_back(text.text);
    }
    return red;
}

} // namespace shell::testing
