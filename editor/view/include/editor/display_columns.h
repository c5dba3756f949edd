// Display columns of a line: a tab runs to the next multiple of the tab
// size, a character of several bytes takes its width (a code page 936 pair
// and a wide UTF-8 character two columns), a byte that starts none one.
// The view keeps its caret, scroll offset and sticky column in these; the
// text itself is addressed by byte columns.
#pragma once

#include "editor/text_encoding.h"

#include <string>
#include <string_view>
#include <vector>

namespace editor {

// Each function also takes a piece of a line that starts on a character at
// display column `startColumn` (tabs still run to the line's stops); its
// display columns are the line's, its byte columns the piece's own.

// The display column at which the byte at `byteColumn` starts; past the
// text, the line's width plus the bytes beyond it.
int DisplayColumnOf(std::string_view text, int byteColumn, int tabSize, TextEncoding encoding, int startColumn = 0);
int DisplayWidth(std::string_view text, int tabSize, TextEncoding encoding);

// How a display column inside a tab or a wide character is taken:
// its start (moving left) or the character after it (moving right).
enum class Snap { Left, Right };
// The byte column shown at `displayColumn`; the line's end beyond it.
int ByteColumnAt(std::string_view text, int displayColumn, int tabSize, TextEncoding encoding, Snap snap,
                 int startColumn = 0);

// A character of several bytes as painted: where its cells start (counted
// from the first cell painted), how many it covers, and its bytes.
struct CellCharacter {
    int column = 0;
    int width = 0;
    std::string bytes;
    bool operator==(const CellCharacter&) const = default;
};

// The line as painted: `cells` holds one byte per display column (tabs as
// spaces, ASCII as it is, a code page 936 pair as its two bytes, a UTF-8
// character as 0x80 bytes) and one appended space; `characters` lists the
// characters of several bytes, in order.
struct ExpandedLine {
    std::string cells;
    std::vector<CellCharacter> characters;
};
ExpandedLine ExpandLine(std::string_view text, int tabSize, TextEncoding encoding, int startColumn = 0);

} // namespace editor
