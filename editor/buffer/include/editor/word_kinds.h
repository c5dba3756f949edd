// Word boundaries for the editing keys: every byte is a blank (space, tab),
// a word character, part of a double-byte character, or other; a word
// starts where the kind changes to one that is not blank. Byte columns.
#pragma once

#include <string_view>

namespace editor {

enum class ByteKind { Blank, Word, DoubleByte, Other };

// The kind of the character starting at `column`.
ByteKind KindAt(std::string_view text, int column);
// The byte length of the character at `column`: 2 for a lead byte with its
// trail, else 1.
int CharLengthAt(std::string_view text, int column);
// The column of the character before `column`.
int PreviousCharStart(std::string_view text, int column);

// The last word start before `column`, 0 when none.
int PreviousWordStart(std::string_view text, int column);
// The first word start after `column`, the line's end when none.
int NextWordStart(std::string_view text, int column);
// The first character that is not blank, the line's end when none.
int FirstWordStart(std::string_view text);

} // namespace editor
