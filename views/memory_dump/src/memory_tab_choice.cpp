/*
 * Picks a tab by scanning the answers outwards from the current one, first down, then up.
 */
#include "memory_dump/memory_tab_choice.h"

#include <algorithm>

namespace views {

int ChooseMemoryTab(const std::vector<std::int32_t>& answers, int current)
{
    const int count = static_cast<int>(answers.size());
    if (current >= 0 && current < count && answers[static_cast<size_t>(current)] >= 0)
        return current;
    // A current index past the end starts at the last tab; -1 skips this loop.
    for (int tab = std::min(current, count) - 1; tab >= 0; --tab) {
        if (answers[static_cast<size_t>(tab)] >= 0)
            return tab;
    }
    for (int tab = std::max(current + 1, 0); tab < count; ++tab) {
        if (answers[static_cast<size_t>(tab)] >= 0)
            return tab;
    }
    return -1;
}

} // namespace views
