// Searching a document's lines for a text, as Find, Replace and Find in
// Files do: bytes compared as they are, ASCII letters alone folded without
// Match case; a whole word is bounded by bytes that are no letters, digits,
// '#', '`' or quotes; no match starts inside a character. Columns and
// lengths are bytes.
#pragma once

#include "editor/text_encoding.h"
#include "editor/text_position.h"

#include <optional>
#include <string_view>
#include <vector>

namespace editor {

class CMEditDoc;

struct SearchOptions {
    bool matchCase = false;
    bool wholeWord = false;
    bool down = true;
};

bool IsSearchWordByte(unsigned char byte);

// The column of the first (down) or last (up) match lying wholly in
// [from, to) of the line; none without one.
std::optional<int> FindInLine(std::string_view line, std::string_view what, int from, int to,
                              const SearchOptions& options, TextEncoding encoding);

// One search that goes round the document once. It starts at the caret,
// which becomes the stop position, wraps at the end (or start) and, after
// the wrap, searches the stop line up to the stop column: every match is
// found once. The caret of each further step is the end of the match
// before (upward too, so that the match itself is skipped).
class TextSearch {
public:
    // The next step starts afresh.
    void Restart() { active_ = false; }
    // A search that stops at `stop`.
    void Begin(TextPosition stop)
    {
        stop_ = stop;
        wrapped_ = false;
        active_ = true;
    }
    bool Active() const { return active_; }
    TextPosition Stop() const { return stop_; }
    // A replacement at `at` changed its line's length by `change`: one left
    // of the stop column moves it along.
    void NoteReplacement(TextPosition at, int change);

    // The next match; none when the search has come round, which ends it.
    std::optional<TextRange> FindNext(const CMEditDoc& document, TextPosition caret, std::string_view what,
                                      const SearchOptions& options);

    // The same over any lines: `line(i)` gives line i of `count`.
    template <typename LineOf>
    std::optional<TextRange> FindNextIn(int count, LineOf&& line, TextPosition caret, std::string_view what,
                                        const SearchOptions& options, TextEncoding encoding);

private:
    // Whether a match on the stop line, after the wrap, lies in the part
    // searched first; the search then ends.
    bool BeyondStop(int column, int length, bool down) const;

    TextPosition stop_;
    bool wrapped_ = false;
    bool active_ = false;
};

// Replace All: every match from `from` round the document, downward, each
// place given where it stands after the replacements before it.
std::vector<TextPosition> ReplaceAllPlaces(const CMEditDoc& document, TextPosition from, std::string_view what,
                                           std::string_view replacement, const SearchOptions& options);

template <typename LineOf>
std::optional<TextRange> TextSearch::FindNextIn(int count, LineOf&& line, TextPosition caret, std::string_view what,
                                                const SearchOptions& options, TextEncoding encoding)
{
    const int length = static_cast<int>(what.size());
    if (!active_)
        Begin(caret);
    const auto accept = [&](int at, std::optional<int> column) -> std::optional<TextRange> {
        if (!column || (wrapped_ && at == stop_.line && BeyondStop(*column, length, options.down)))
            return std::nullopt;
        return TextRange{{at, *column}, {at, *column + length}};
    };
    int at = caret.line < 0 ? 0 : caret.line >= count ? count - 1 : caret.line;
    {
        const std::string_view text = line(at);
        const int size = static_cast<int>(text.size());
        const std::optional<int> column = options.down
                                              ? FindInLine(text, what, caret.column, size, options, encoding)
                                              : FindInLine(text, what, 0, caret.column - length, options, encoding);
        if (column) {
            if (std::optional<TextRange> found = accept(at, column))
                return found;
            active_ = false;
            return std::nullopt;
        }
    }
    for (;;) {
        at += options.down ? 1 : -1;
        if (at < 0 || at >= count) {
            if (wrapped_)
                break;
            wrapped_ = true;
            at = options.down ? 0 : count - 1;
        }
        // Past the stop line after the wrap, the search has come round.
        if (wrapped_ && (options.down ? at > stop_.line : at < stop_.line))
            break;
        const std::string_view text = line(at);
        if (const std::optional<int> column =
                FindInLine(text, what, 0, static_cast<int>(text.size()), options, encoding)) {
            if (std::optional<TextRange> found = accept(at, column))
                return found;
            break;
        }
        if (wrapped_ && at == stop_.line)
            break;
    }
    active_ = false;
    return std::nullopt;
}

} // namespace editor
