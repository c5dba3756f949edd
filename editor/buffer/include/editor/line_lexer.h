// The lexer state (string, block comment, generated region) that a line
// leaves for the next one: what colouring a line needs of the lines above.
#pragma once

#include "editor/text_encoding.h"

#include <cstdint>
#include <string_view>

namespace editor {

// `state` holds the kLexerStateMask bits before the line; answers them after
// it. A character of several bytes starts nothing (in code page 936 the byte
// after a lead byte is its trail, whatever it looks like).
uint32_t LexerStateAfter(std::string_view text, uint32_t state, TextEncoding encoding);

} // namespace editor
