// What the output view shows and where: one line per message of a build
// message list, the line under a point, the scrolling extent. The view
// behind the output template; nothing opens a document through it.
#pragma once

#include "build_messages/build_message_list.h"

#include <string>

namespace dormant {

// "<file> Line <n>, <text>" for a message with a line, the text alone for
// one without or while the plain-listing mode is on.
std::string ErrorViewLineText(const shell::CBuildMessage& message, bool plainListing);

struct ErrorViewExtent {
    int width;
    int height;
};

// With a list: (average character width + 1) × 200 wide, line height ×
// count high; without one, 100 by 100.
ErrorViewExtent ErrorViewScrollExtent(bool hasList, int averageCharWidth, int lineHeight, int count);

// The 1-based message under a point `y` pixels below the top of the view
// scrolled by `scrollY`; 0 when none is there.
int ErrorViewMessageAt(int scrollY, int y, int lineHeight, int count);

} // namespace dormant
