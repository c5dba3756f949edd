#include "editor/line_lexer.h"

#include "editor/edit_line.h"

#include "platform/double_byte.h"

namespace editor {

namespace {

constexpr std::string_view kGeneratedStart = "{{VARLO_";
constexpr std::string_view kGeneratedEnd = "}}VARLO_";

bool At(std::string_view text, size_t i, std::string_view what)
{
    return text.substr(i, what.size()) == what;
}

// The bytes the lexer looks at; every other byte is passed over in one test.
bool Marks(unsigned char c)
{
    return c == '/' || c == '*' || c == ';' || c == '"' || c >= 0x80;
}

} // namespace

uint32_t LexerStateAfter(std::string_view text, uint32_t state, TextEncoding encoding)
{
    const bool pairs = encoding == TextEncoding::CodePage936;
    const size_t size = text.size();
    size_t i = 0;
    while (i < size && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    const size_t lineStart = i; // where "//" may open or close a generated region
    for (; i < size; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!Marks(c))
            continue;
        if (c >= 0x80) {
            // UTF-8 bytes are never marks; a code page 936 pair takes the byte after its lead.
            if (pairs && platform::IsDoubleByteLead(c) && i + 1 < size)
                ++i;
            continue;
        }
        const bool slashNext = i + 1 < size && text[i + 1] == '/';
        if (state & kLineInComment) {
            if (c == '*' && slashNext) {
                state &= ~kLineInComment;
                ++i;
            }
            continue;
        }
        if (state & kLineInString) {
            if (c == '"')
                state &= ~kLineInString;
            continue;
        }
        if (c == '/' && slashNext) {
            if (i == lineStart && At(text, i + 2, kGeneratedStart))
                state |= kLineInGenerated;
            else if (i == lineStart && At(text, i + 2, kGeneratedEnd))
                state &= ~kLineInGenerated;
            break; // the rest is a comment
        }
        if (c == '/' && i + 1 < size && text[i + 1] == '*') {
            state |= kLineInComment;
            ++i;
        } else if (c == ';') {
            break;
        } else if (c == '"') {
            state |= kLineInString;
        }
    }
    return state;
}

} // namespace editor
