#include "editor/display_columns.h"

#include "editor/word_kinds.h"

#include <algorithm>

namespace editor {

namespace {

int NextTabStop(int column, int tabSize)
{
    tabSize = std::max(1, tabSize);
    return (column / tabSize + 1) * tabSize;
}

// Walks the characters of `text`: step(byte, length, display column, display width)
// answers false to stop.
template <typename Step> void WalkCharacters(std::string_view text, int tabSize, Step&& step)
{
    int display = 0;
    for (int at = 0; at < static_cast<int>(text.size());) {
        const int length = CharLengthAt(text, at);
        const int width = text[static_cast<size_t>(at)] == '\t' ? NextTabStop(display, tabSize) - display : length;
        if (!step(at, length, display, width))
            return;
        display += width;
        at += length;
    }
}

} // namespace

int DisplayColumnOf(std::string_view text, int byteColumn, int tabSize)
{
    int result = -1;
    int end = 0;
    WalkCharacters(text, tabSize, [&](int at, int, int display, int width) {
        if (at >= byteColumn) {
            result = display;
            return false;
        }
        end = display + width;
        return true;
    });
    if (result >= 0)
        return result;
    return end + std::max(0, byteColumn - static_cast<int>(text.size()));
}

int DisplayWidth(std::string_view text, int tabSize)
{
    return DisplayColumnOf(text, static_cast<int>(text.size()), tabSize);
}

int ByteColumnAt(std::string_view text, int displayColumn, int tabSize, Snap snap)
{
    int result = static_cast<int>(text.size());
    WalkCharacters(text, tabSize, [&](int at, int length, int display, int width) {
        if (displayColumn >= display + width)
            return true;
        result = displayColumn == display || snap == Snap::Left ? at : at + length;
        return false;
    });
    return result;
}

std::string ExpandLine(std::string_view text, int tabSize)
{
    std::string expanded;
    expanded.reserve(text.size() + 1);
    for (char c : text) {
        if (c == '\t')
            expanded.append(static_cast<size_t>(NextTabStop(static_cast<int>(expanded.size()), tabSize)) - expanded.size(), ' ');
        else
            expanded += c;
    }
    expanded += ' ';
    return expanded;
}

} // namespace editor
