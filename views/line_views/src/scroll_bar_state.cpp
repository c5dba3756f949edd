/*
 * Turns a scroll bar request into a new position within 0 to highest. A page step is one less than
 * the page, so one old line or unit stays in view: from 0, a page of 4 goes to 3.
 */
#include "line_views/scroll_bar_state.h"

#include <algorithm>

namespace views {

int ScrolledPosition(ScrollRequest request, int position, int page, int highest, int thumb)
{
    int target = position;
    switch (request) {
    case ScrollRequest::LineUp: target = position - 1; break;
    case ScrollRequest::LineDown: target = position + 1; break;
    case ScrollRequest::PageUp: target = position - (page - 1); break;
    case ScrollRequest::PageDown: target = position + (page - 1); break;
    case ScrollRequest::Thumb: target = thumb; break;
    case ScrollRequest::Top: target = 0; break;
    case ScrollRequest::Bottom: target = highest; break;
    case ScrollRequest::EndScroll: return position;
    }
    // The inner max keeps the upper bound from dropping below the lower one, which std::clamp does
    // not allow.
    return std::clamp(target, 0, std::max(highest, 0));
}

} // namespace views
