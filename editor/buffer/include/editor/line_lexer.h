// The per-line measure that painting and re-lexing rely on: a line's width in
// display columns and the lexer state (string, block comment, generated
// region) that the next line starts in.
#pragma once

#include "editor/text_encoding.h"

#include <cstdint>
#include <string_view>

namespace editor {

// Tabs go to the next multiple of `tabSize`; a character of several bytes
// counts its display width, a byte that starts none one column. `state`
// holds the kLexerStateMask bits before the line on entry and after it on
// return.
int MeasureLine(std::string_view text, uint32_t& state, int tabSize, TextEncoding encoding);

} // namespace editor
