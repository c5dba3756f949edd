/*
 * Runs the shared lexer loop over a whole line, with no byte to watch, for its end state.
 */
#include "editor/line_lexer.h"

#include "lexer_loop.h"

namespace editor {

uint32_t LexerStateAfter(std::string_view text, uint32_t state, TextEncoding encoding)
{
    return lexer_loop::RunLexer(text, 0, state, encoding, lexer_loop::kNoWatch, [](size_t, uint32_t) {
               return lexer_loop::kNoWatch;
           }).state;
}

} // namespace editor
