/*
 * Splits, measures and searches menu item texts. The first tab separates an item's text from its
 * accelerator; the caller measures the widths of both, and the size functions add the fixed
 * margins.
 */
#include "ide_core/menu_items.h"

#include <algorithm>

namespace shell {

// The parts are views into itemText and last only as long as its characters do.
MenuTextParts SplitMenuText(std::string_view itemText)
{
    const size_t tab = itemText.find('\t');
    if (tab == std::string_view::npos)
        return {itemText, {}};
    return {itemText.substr(0, tab), itemText.substr(tab + 1)};
}

std::string MeasuredMenuText(std::string_view textPart)
{
    std::string text(textPart);
    // Only the first ampersand is removed.
    if (const size_t amp = text.find('&'); amp != std::string::npos)
        text.erase(amp, 1);
    return text;
}

// A font height of 10 gives 20, since 16 is the least before the margin; 18 gives 24.
int MenuItemHeight(int fontHeight) { return std::max(fontHeight + 2, 16) + 4; }

int MenuSeparatorHeight(int fontHeight) { return fontHeight / 2 + 2; }

MenuItemSize MeasureMenuItem(bool separator, int fontHeight, int widestText, int widestAccel)
{
    const int room = kMenuTextLeft + kMenuAccelRightGap;
    if (separator)
        return {room, MenuSeparatorHeight(fontHeight)};
    return {widestText + widestAccel + room, MenuItemHeight(fontHeight)};
}

namespace {

char32_t Upper(char32_t c) { return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c; }

} // namespace

// Returns the first item that matches, ignoring the case of ASCII letters.
std::optional<int> FindMenuMnemonic(const std::vector<std::string>& itemTexts, char32_t typed)
{
    const char32_t wanted = Upper(typed);
    for (size_t item = 0; item < itemTexts.size(); ++item) {
        const std::string_view text = SplitMenuText(itemTexts[item]).text;
        // This also keeps size() - 1 below from wrapping on an empty text.
        if (text.size() < 2)
            continue;
        for (size_t j = text.size() - 1; j-- > 0;) {
            // An ampersand after another one marks nothing, so "A&&B" does not answer to B.
            if (text[j] == '&' && Upper(static_cast<unsigned char>(text[j + 1])) == wanted &&
                (j == 0 || text[j - 1] != '&'))
                return static_cast<int>(item);
        }
    }
    return std::nullopt;
}

} // namespace shell
