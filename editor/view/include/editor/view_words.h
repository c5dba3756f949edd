// The word a double-click selects, the tip looks up and the search dialogs
// start with: a run that starts with a letter, a digit, "@", "_", "#", "`",
// a quote, "[" or "]" and goes on through letters, digits, "@", "_" and "]";
// a run of characters of several bytes or of other punctuation is a word of
// its own; blanks separate. Byte columns.
#pragma once

#include "editor/text_encoding.h"

#include <optional>
#include <string_view>

namespace editor {

struct ByteSpan {
    int start = 0;
    int end = 0; // past the last byte
    bool operator==(const ByteSpan&) const = default;
};

// The word that begins at or before `column` and ends after it.
std::optional<ByteSpan> WordAt(std::string_view text, int column, TextEncoding encoding);

} // namespace editor
