/*
 * Edits a cell's hexadecimal digits as plain text with a caret and an anchor, apart from any
 * window. Typing and pasting first replace the selection, then bring the text back to the cell's
 * width. The outcome tells the caller whether to apply the text, just show it or ignore the key.
 */
#include "memdump_tab_bar/hex_cell_edit.h"

#include <algorithm>
#include <cctype>

namespace views {
namespace {

bool IsUpperHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

int TextLength(const HexEditText& edit) { return static_cast<int>(edit.text.size()); }

void ReplaceSelection(HexEditText& edit, std::string_view with)
{
    const int from = std::clamp(std::min(edit.anchor, edit.caret), 0, TextLength(edit));
    const int to = std::clamp(std::max(edit.anchor, edit.caret), 0, TextLength(edit));
    edit.text.replace(static_cast<size_t>(from), static_cast<size_t>(to - from), with);
    edit.caret = edit.anchor = from + static_cast<int>(with.size());
}

void MoveCaret(HexEditText& edit, int to) { edit.caret = edit.anchor = std::clamp(to, 0, TextLength(edit)); }

// Zero-filled on the left: the caret stays after what was typed.
void PadToWidth(HexEditText& edit, int width)
{
    // Callers make sure the text is shorter than width; a negative count would turn into a huge
    // size. "A" in width 4 becomes "000A", its caret going from 1 to 4.
    const int missing = width - TextLength(edit);
    edit.text.insert(0, static_cast<size_t>(missing), '0');
    MoveCaret(edit, edit.caret + missing);
}

} // namespace

std::optional<char> HexEditDigit(char typed, bool shift)
{
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(typed)));
    if (shift || !IsUpperHexDigit(upper))
        return std::nullopt;
    return upper;
}

HexEditOutcome DeleteHexDigit(HexEditText& edit, int width)
{
    if (TextLength(edit) == width)
        return HexEditOutcome::kRefused;
    if (edit.anchor != edit.caret)
        ReplaceSelection(edit, {});
    else if (edit.caret < TextLength(edit))
        edit.text.erase(static_cast<size_t>(edit.caret), 1);
    return TextLength(edit) == width ? HexEditOutcome::kApplyEdit : HexEditOutcome::kNone;
}

HexEditOutcome TypeHexDigit(HexEditText& edit, char digit, int width)
{
    ReplaceSelection(edit, std::string_view(&digit, 1));
    if (TextLength(edit) == width)
        return HexEditOutcome::kApplyEdit;
    if (TextLength(edit) < width) {
        PadToWidth(edit, width);
        return HexEditOutcome::kNone;
    }
    // Right, Left, Delete: the digit after the typed one goes.
    MoveCaret(edit, edit.caret + 1);
    // Typing A at caret 1 of "1234" gives "1A234", and deleting at 2 leaves "1A34". At the end the
    // move right is clamped, so from "1234A" this lands on the A itself and "1234" remains.
    MoveCaret(edit, edit.caret - 1);
    return DeleteHexDigit(edit, width);
}

HexEditOutcome PasteHex(HexEditText& edit, std::string_view clipboard, int width)
{
    ReplaceSelection(edit, clipboard);
    std::string digits;
    int caret = 0;
    for (int i = 0; i < TextLength(edit); ++i) {
        if (!IsUpperHexDigit(edit.text[static_cast<size_t>(i)]))
            continue;
        digits += edit.text[static_cast<size_t>(i)];
        caret += i < edit.caret ? 1 : 0;
    }
    // Pasting "x5 6" at the start of "1234" keeps "561234", cut to "5612" with the caret at 2.
    // Lower-case digits are dropped too.
    edit.text = digits.substr(0, static_cast<size_t>(std::max(width, 0)));
    MoveCaret(edit, caret);
    if (TextLength(edit) < width)
        PadToWidth(edit, width);
    return HexEditOutcome::kApplyEdit;
}

} // namespace views
