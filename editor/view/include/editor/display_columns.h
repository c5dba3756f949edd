// Display columns of a line: a tab runs to the next multiple of the tab
// size, a double-byte character takes two columns, a lone lead byte one.
// The view keeps its caret, scroll offset and sticky column in these; the
// text itself is addressed by byte columns.
#pragma once

#include <string>
#include <string_view>

namespace editor {

// The display column at which the byte at `byteColumn` starts; past the
// text, the line's width plus the bytes beyond it.
int DisplayColumnOf(std::string_view text, int byteColumn, int tabSize);
int DisplayWidth(std::string_view text, int tabSize);

// How a display column inside a tab or a double-byte character is taken:
// its start (moving left) or the character after it (moving right).
enum class Snap { Left, Right };
// The byte column shown at `displayColumn`; the line's end beyond it.
int ByteColumnAt(std::string_view text, int displayColumn, int tabSize, Snap snap);

// The line as painted: tabs become spaces, one space is appended.
std::string ExpandLine(std::string_view text, int tabSize);

} // namespace editor
