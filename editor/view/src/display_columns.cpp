/*
 * Converts between byte offsets in a line and the columns it takes up on screen. Both directions
 * and the expansion into cells go through one walk over the characters, so they agree on tabs and
 * wide characters. The start column lets a slice of a line keep the tab stops it has in the full
 * line.
 */
#include "editor/display_columns.h"

#include "editor/text_encoding.h"

#include <algorithm>

namespace editor {

namespace {

int NextTabStop(int column, int tabSize)
{
    tabSize = std::max(1, tabSize);
    // With tabs of 4, column 5 goes to 8 and column 4 also to 8, so a tab is at least one cell
    // wide.
    return (column / tabSize + 1) * tabSize;
}

// Walks the characters of `text`: step(byte, length, display column, display width)
// answers false to stop.
template <typename Step>
void WalkCharacters(std::string_view text, int tabSize, TextEncoding encoding, int startColumn, Step&& step)
{
    int display = startColumn;
    for (int at = 0; at < static_cast<int>(text.size());) {
        const int length = CharLengthAt(text, at, encoding);
        const int width = text[static_cast<size_t>(at)] == '\t' ? NextTabStop(display, tabSize) - display
                                                                : CharWidthAt(text, at, encoding);
        if (!step(at, length, display, width))
            return;
        display += width;
        at += length;
    }
}

} // namespace

int DisplayColumnOf(std::string_view text, int byteColumn, int tabSize, TextEncoding encoding, int startColumn)
{
    int result = -1;
    int end = startColumn;
    WalkCharacters(text, tabSize, encoding, startColumn, [&](int at, int, int display, int width) {
        // An offset inside a character of several bytes gives the column of the next character.
        if (at >= byteColumn) {
            result = display;
            return false;
        }
        end = display + width;
        return true;
    });
    if (result >= 0)
        return result;
    // Past the end each byte counts as one column: offset 5 in "ab" gives 2 + 3 = 5.
    return end + std::max(0, byteColumn - static_cast<int>(text.size()));
}

int DisplayWidth(std::string_view text, int tabSize, TextEncoding encoding)
{
    return DisplayColumnOf(text, static_cast<int>(text.size()), tabSize, encoding);
}

int ByteColumnAt(std::string_view text, int displayColumn, int tabSize, TextEncoding encoding, Snap snap,
                 int startColumn)
{
    int result = static_cast<int>(text.size());
    WalkCharacters(text, tabSize, encoding, startColumn, [&](int at, int length, int display, int width) {
        if (displayColumn >= display + width)
            return true;
        // For a tab over columns 0 to 3, column 2 gives the tab's own byte with Snap::Left and the
        // byte after it otherwise.
        result = displayColumn == display || snap == Snap::Left ? at : at + length;
        return false;
    });
    return result;
}

ExpandedLine ExpandLine(std::string_view text, int tabSize, TextEncoding encoding, int startColumn)
{
    ExpandedLine expanded;
    std::string& cells = expanded.cells;
    cells.reserve(text.size() + 1);
    WalkCharacters(text, tabSize, encoding, startColumn, [&](int at, int length, int display, int width) {
        const std::string_view bytes = text.substr(static_cast<size_t>(at), static_cast<size_t>(length));
        if (bytes == "\t") {
            cells.append(static_cast<size_t>(width), ' ');
        } else if (length == 1) {
            cells += bytes;
        } else {
            // A code page 936 pair keeps its bytes; a UTF-8 character fills its cells with 0x80.
            cells += encoding == TextEncoding::CodePage936 ? std::string(bytes)
                                                         : std::string(static_cast<size_t>(width), '\x80');
            // The position is relative to the slice, so it counts from the first cell in `cells`.
            expanded.characters.push_back({display - startColumn, width, std::string(bytes)});
        }
        return true;
    });
    // One blank cell always follows the text, so even an empty line has a cell.
    cells += ' ';
    return expanded;
}
} // namespace editor
