// The rules of the tab bar's in-place value edit (CTabHBarEdit): a
// fixed-width overwrite editor of hexadecimal digits. Each rule changes the
// text and caret as the edit would and says whether the cell edit follows.
// Qt-free.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace views {

struct HexEditText {
    std::string text;
    int caret = 0;
    int anchor = 0; // the selection runs from anchor to caret
};

enum class HexEditOutcome { kNone, kRefused, kApplyEdit };

// The digit a typed character inserts (letters in upper case); none for
// other characters or with Shift held.
std::optional<char> HexEditDigit(char typed, bool shift);
// Replaces the selection by `digit`; a text of the full width applies the
// edit, a shorter one is zero-filled on the left (the caret stays after the
// digit), a longer one loses the digit after the typed one.
HexEditOutcome TypeHexDigit(HexEditText& edit, char digit, int width);
// Ctrl+V: the clipboard replaces the selection, then only 0-9 and A-F stay,
// cut or zero-filled to the width.
HexEditOutcome PasteHex(HexEditText& edit, std::string_view clipboard, int width);
// Delete: refused at the full width; removing the one extra digit applies
// the edit.
HexEditOutcome DeleteHexDigit(HexEditText& edit, int width);

} // namespace views
