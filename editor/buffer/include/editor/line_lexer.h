// The per-line measure that painting and re-lexing rely on: a line's width in
// display columns and the lexer state (string, block comment, generated
// region) that the next line starts in.
#pragma once

#include <cstdint>
#include <string_view>

namespace editor {

// Tabs go to the next multiple of `tabSize`; a double-byte character counts
// two columns, a lead byte without its trail one. `state` holds the
// kLexerStateMask bits before the line on entry and after it on return.
int MeasureLine(std::string_view text, uint32_t& state, int tabSize);

} // namespace editor
