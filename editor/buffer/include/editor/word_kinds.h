// Word boundaries for the editing keys: every character is a blank (space,
// tab), a word character, a character of more than one byte, or other; a
// word starts where the kind changes to one that is not blank. Byte columns.
#pragma once

#include "editor/text_encoding.h"

#include <string_view>

namespace editor {

enum class ByteKind { Blank, Word, Multibyte, Other };

// The kind of the character starting at `column`.
ByteKind KindAt(std::string_view text, int column, TextEncoding encoding);
// The column of the character before `column`.
int PreviousCharStart(std::string_view text, int column, TextEncoding encoding);

// The last word start before `column`, 0 when none.
int PreviousWordStart(std::string_view text, int column, TextEncoding encoding);
// The first word start after `column`, the line's end when none.
int NextWordStart(std::string_view text, int column, TextEncoding encoding);
// The first character that is not blank, the line's end when none.
int FirstWordStart(std::string_view text);

} // namespace editor
