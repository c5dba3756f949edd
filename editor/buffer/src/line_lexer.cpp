#include "editor/line_lexer.h"

#include "editor/edit_line.h"

namespace editor {

namespace {

constexpr std::string_view kGeneratedStart = "{{VARLO_";
constexpr std::string_view kGeneratedEnd = "}}VARLO_";

bool At(std::string_view text, size_t i, std::string_view what)
{
    return text.substr(i, what.size()) == what;
}

} // namespace

int MeasureLine(std::string_view text, uint32_t& state, int tabSize, TextEncoding encoding)
{
    if (tabSize < 1)
        tabSize = 1;
    int column = 0;
    bool lineStart = true;
    bool restIsComment = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool atLineStart = lineStart;
        if (c != ' ' && c != '\t')
            lineStart = false;
        if (c == '\t') {
            column = (column / tabSize + 1) * tabSize;
            continue;
        }
        const int at = static_cast<int>(i);
        if (const int length = CharLengthAt(text, at, encoding); length > 1) {
            column += CharWidthAt(text, at, encoding);
            i += static_cast<size_t>(length - 1);
            continue;
        }
        ++column;
        if (restIsComment)
            continue;
        if (state & kLineInComment) {
            if (c == '*' && At(text, i + 1, "/")) {
                state &= ~kLineInComment;
                ++column;
                ++i;
            }
            continue;
        }
        if (state & kLineInString) {
            if (c == '"')
                state &= ~kLineInString;
            continue;
        }
        if (c == '/' && At(text, i + 1, "/")) {
            if (atLineStart && At(text, i + 2, kGeneratedStart))
                state |= kLineInGenerated;
            else if (atLineStart && At(text, i + 2, kGeneratedEnd))
                state &= ~kLineInGenerated;
            restIsComment = true;
        } else if (c == '/' && At(text, i + 1, "*")) {
            state |= kLineInComment;
            ++column;
            ++i;
        } else if (c == ';') {
            restIsComment = true;
        } else if (c == '"') {
            state |= kLineInString;
        }
    }
    return column;
}

} // namespace editor
