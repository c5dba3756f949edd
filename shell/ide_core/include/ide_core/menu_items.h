// The owner-drawn menus' measures and mnemonics, apart from any window: an
// item's text part and accelerator part, the item and separator heights of
// a font, an item's size from the pop-up's widest parts, and the item that
// a typed character chooses.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// The text before the first tab and the accelerator after it.
struct MenuTextParts {
    std::string_view text;
    std::string_view accel;
};
MenuTextParts SplitMenuText(std::string_view itemText);

// The text part as it is measured: its first '&' removed.
std::string MeasuredMenuText(std::string_view textPart);

int MenuItemHeight(int fontHeight);
int MenuSeparatorHeight(int fontHeight);

// The room around the columns: 30 before the text (the picture strip and
// a gap), 12 after the accelerator.
inline constexpr int kMenuTextLeft = 30;
inline constexpr int kMenuAccelRightGap = 12;
// Between the widest text and the accelerator column, so that a long text
// never runs into its key.
inline constexpr int kMenuTextAccelGap = 16;
inline constexpr int kMenuPictureStrip = 22;

struct MenuItemSize {
    int width = 0;
    int height = 0;
    bool operator==(const MenuItemSize&) const = default;
};
// Every ordinary item of a pop-up is as wide as its widest text and widest
// accelerator together; a separator is 42 wide.
MenuItemSize MeasureMenuItem(bool separator, int fontHeight, int widestText, int widestAccel);

// The position of the item whose text chooses on `typed` ('&' before it,
// "&&" being a plain ampersand); nothing when none does. ASCII letters
// match without regard to case.
std::optional<int> FindMenuMnemonic(const std::vector<std::string>& itemTexts, char32_t typed);

} // namespace shell
