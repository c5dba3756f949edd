/*
 * Holds the arithmetic of the message list apart from any widget: a message's text, the scrollable
 * size and the message under a point.
 */
#include "dormant/error_view_layout.h"

namespace dormant {

std::string ErrorViewLineText(const shell::CBuildMessage& message, bool plainListing)
{
    if (plainListing || message.line == 0)
        return message.text;
    return message.file + " Line " + std::to_string(message.line) + ", " + message.text;
}

ErrorViewExtent ErrorViewScrollExtent(bool hasList, int averageCharWidth, int lineHeight, int count)
{
    if (!hasList)
        return {100, 100};
    // The width allows for 200 characters whatever the texts are.
    return {(averageCharWidth + 1) * 200, lineHeight * count};
}

int ErrorViewMessageAt(int scrollY, int y, int lineHeight, int count)
{
    if (lineHeight <= 0 || scrollY + y < 0)
        return 0;
    // Scroll 40, y 10 and line height 15 give 50 / 15 + 1 = 4.
    const int index = (scrollY + y) / lineHeight + 1;
    return index <= count ? index : 0;
}

} // namespace dormant
