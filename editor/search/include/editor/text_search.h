// Searching a document's lines for a text, as Find, Replace and Find in
// Files do: bytes compared as they are, ASCII letters alone folded without
// Match case; a whole word is bounded by bytes that are no letters, digits,
// '#', '`' or quotes; no match starts on the second byte of a double-byte
// character. Columns and lengths are bytes.
#pragma once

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
                              const SearchOptions& options);

// One search that goes round the document once: it starts at the caret,
// which becomes the stop position, wraps at the end (or start) and ends on
// coming back to the stop line. The caret of each further step is the end
// (or, upward, the end) of the match before.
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

    // The next match; none when the search has come round, which ends it.
    std::optional<TextRange> FindNext(const CMEditDoc& document, TextPosition caret, std::string_view what,
                                      const SearchOptions& options);

private:
    TextPosition stop_;
    bool wrapped_ = false;
    bool active_ = false;
};

// Replace All: every match from `from` round the document, each place given
// where it stands after the replacements before it.
std::vector<TextPosition> ReplaceAllPlaces(const CMEditDoc& document, TextPosition from, std::string_view what,
                                           int replacementLength, const SearchOptions& options);

} // namespace editor
