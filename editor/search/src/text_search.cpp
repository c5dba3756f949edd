/*
 * Finds a text in one line and supports the search that goes round a whole document. FindInLine
 * does the matching; TextSearch keeps the stop position between steps and judges by it whether a
 * match after the wrap was already covered. ReplaceAllPlaces runs such a search over a picture of
 * the changed text and leaves the document itself alone.
 */
#include "editor/text_search.h"

#include "editor/cmedit_doc.h"

#include <algorithm>
#include <map>
#include <string>

namespace editor {

namespace {

bool IsAsciiLetter(unsigned char byte)
{
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

// Both must be letters before the case bit is ignored, or '@' and '`', which differ in that bit
// alone, would be equal.
bool SameByte(unsigned char a, unsigned char b, bool matchCase)
{
    return a == b || (!matchCase && IsAsciiLetter(a) && IsAsciiLetter(b) && (a | 0x20) == (b | 0x20));
}

// The caller makes sure that `what` fits into the line at `at`. Only the bytes next to the match
// bound a whole word, so "cat" is found in "cat_1", '_' being no word byte.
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

// An upward step may pass a negative `to`; the length check then answers none. The scan begins at
// column 0 even for a later `from`, since character starts are known only by stepping from the
// line's start. Upward it runs on and keeps the last match: "abc" in "abcabc" gives 3.
std::optional<int> FindInLine(std::string_view line, std::string_view what, int from, int to,
                              const SearchOptions& options, TextEncoding encoding)
{
    to = std::min(to, static_cast<int>(line.size()));
    from = std::max(from, 0);
    const int length = static_cast<int>(what.size());
    if (length == 0 || to - from < length)
        return std::nullopt;
    std::optional<int> found;
    // Character starts only: the bytes of a character go together.
    for (int at = 0; at + length <= to; at += CharLengthAt(line, at, encoding)) {
        if (at >= from && MatchesAt(line, what, static_cast<size_t>(at), options)) {
            found = at;
            if (options.down)
                break;
        }
    }
    return found;
}

// With the stop at column 10, "cat" becoming "horse" at column 4 moves it to 12. A replacement at
// the stop column itself leaves it in place.
void TextSearch::NoteReplacement(TextPosition at, int change)
{
    if (active_ && at.line == stop_.line && at.column < stop_.column)
        stop_.column += change;
}

// Upward with stop column 10 and length 3, a match at 4 ends at 7 and was covered by the first
// step; one at 5 is new.
bool TextSearch::BeyondStop(int column, int length, bool down) const
{
    // Downward the first step took the matches from the stop column on;
    // upward those ending a match's length before it.
    return down ? column >= stop_.column : column + length <= stop_.column - length;
}

std::optional<TextRange> TextSearch::FindNext(const CMEditDoc& document, TextPosition caret, std::string_view what,
                                              const SearchOptions& options)
{
    return FindNextIn(
        document.LineCount(), [&document](int line) -> std::string_view { return document.LineText(line); }, caret,
        what, options, document.Encoding());
}

// Replacing "a" by "aa" in "aba" from column 0 gives columns 0 and 3, the second counted in
// "aaba". The places hold only if the replacements are made in this order.
std::vector<TextPosition> ReplaceAllPlaces(const CMEditDoc& document, TextPosition from, std::string_view what,
                                           std::string_view replacement, const SearchOptions& options)
{
    SearchOptions down = options;
    down.down = true;
    // The search goes on over the text as the replacements leave it.
    std::map<int, std::string> replaced;
    // Changed lines come from the map, the others from the document.
    const auto line = [&](int index) -> std::string_view {
        const auto found = replaced.find(index);
        return found != replaced.end() ? std::string_view(found->second) : std::string_view(document.LineText(index));
    };
    const int change = static_cast<int>(replacement.size()) - static_cast<int>(what.size());
    TextSearch search;
    std::vector<TextPosition> places;
    TextPosition caret = from;
    while (const std::optional<TextRange> match =
               search.FindNextIn(document.LineCount(), line, caret, what, down, document.Encoding())) {
        const TextPosition at = match->start;
        std::string text(line(at.line));
        text.replace(static_cast<size_t>(at.column), what.size(), replacement);
        replaced[at.line] = std::move(text);
        places.push_back(at);
        search.NoteReplacement(at, change);
        // Going on behind the replacement keeps a text that contains `what` from being replaced
        // again and again.
        caret = {at.line, at.column + static_cast<int>(replacement.size())};
    }
    return places;
}

} // namespace editor
