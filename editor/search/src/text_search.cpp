#include "editor/text_search.h"

#include "editor/cmedit_doc.h"

#include "platform/double_byte.h"

#include <algorithm>
#include <map>

namespace editor {

namespace {

bool IsAsciiLetter(unsigned char byte)
{
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

bool SameByte(unsigned char a, unsigned char b, bool matchCase)
{
    return a == b || (!matchCase && IsAsciiLetter(a) && IsAsciiLetter(b) && (a | 0x20) == (b | 0x20));
}

bool MatchesAt(std::string_view line, std::string_view what, size_t at, const SearchOptions& options)
{
    for (size_t i = 0; i < what.size(); ++i) {
        if (!SameByte(static_cast<unsigned char>(line[at + i]), static_cast<unsigned char>(what[i]),
                      options.matchCase))
            return false;
    }
    if (!options.wholeWord)
        return true;
    const size_t end = at + what.size();
    return (at == 0 || !IsSearchWordByte(static_cast<unsigned char>(line[at - 1]))) &&
           (end == line.size() || !IsSearchWordByte(static_cast<unsigned char>(line[end])));
}

} // namespace

bool IsSearchWordByte(unsigned char byte)
{
    return IsAsciiLetter(byte) || (byte >= '0' && byte <= '9') || byte == '#' || byte == '`' || byte == '\'' ||
           byte == '"';
}

std::optional<int> FindInLine(std::string_view line, std::string_view what, int from, int to,
                              const SearchOptions& options)
{
    to = std::min(to, static_cast<int>(line.size()));
    from = std::max(from, 0);
    const int length = static_cast<int>(what.size());
    if (length == 0 || to - from < length)
        return std::nullopt;
    std::optional<int> found;
    // Character starts only: a lead byte takes the byte after it along.
    for (int at = 0; at + length <= to;) {
        if (at >= from && MatchesAt(line, what, static_cast<size_t>(at), options)) {
            found = at;
            if (options.down)
                break;
        }
        at += platform::IsDoubleByteLead(static_cast<unsigned char>(line[static_cast<size_t>(at)])) ? 2 : 1;
    }
    return found;
}

std::optional<TextRange> TextSearch::FindNext(const CMEditDoc& document, TextPosition caret, std::string_view what,
                                              const SearchOptions& options)
{
    const int lines = document.LineCount();
    const int length = static_cast<int>(what.size());
    if (!active_)
        Begin(caret);
    const auto found = [&](int line, int column) {
        return TextRange{{line, column}, {line, column + length}};
    };
    int line = std::clamp(caret.line, 0, lines - 1);
    if (!(wrapped_ && line == stop_.line)) {
        const std::string& text = document.Line(line).text;
        const std::optional<int> column =
            options.down ? FindInLine(text, what, caret.column, static_cast<int>(text.size()), options)
                         : FindInLine(text, what, 0, std::max(0, caret.column - length), options);
        if (column)
            return found(line, *column);
    }
    for (;;) {
        line += options.down ? 1 : -1;
        if (line < 0 || line >= lines) {
            if (wrapped_)
                break;
            wrapped_ = true;
            line = options.down ? 0 : lines - 1;
        }
        // Back on the stop line after the wrap, the search has come round.
        if (wrapped_ && (options.down ? line >= stop_.line : line <= stop_.line))
            break;
        const std::string& text = document.Line(line).text;
        if (const std::optional<int> column = FindInLine(text, what, 0, static_cast<int>(text.size()), options))
            return found(line, *column);
    }
    active_ = false;
    return std::nullopt;
}

std::vector<TextPosition> ReplaceAllPlaces(const CMEditDoc& document, TextPosition from, std::string_view what,
                                           int replacementLength, const SearchOptions& options)
{
    SearchOptions down = options;
    down.down = true;
    TextSearch search;
    std::vector<TextPosition> places;
    std::map<int, int> shift; // by line: what the replacements before moved
    const int change = replacementLength - static_cast<int>(what.size());
    TextPosition caret = from;
    while (const std::optional<TextRange> match = search.FindNext(document, caret, what, down)) {
        int& moved = shift[match->start.line];
        places.push_back({match->start.line, match->start.column + moved});
        moved += change;
        caret = match->end;
    }
    return places;
}

} // namespace editor
