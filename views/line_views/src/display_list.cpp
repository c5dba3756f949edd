/*
 * Picks the texts out of a mixed display list as copies, leaving out fills and lines.
 */
#include "line_views/display_list.h"

namespace views {

std::vector<DisplayText> DisplayList::Texts() const
{
    std::vector<DisplayText> texts;
    for (const DisplayItem& item : items_) {
        if (const auto* text = std::get_if<DisplayText>(&item))
            texts.push_back(*text);
    }
    return texts;
}

} // namespace views
