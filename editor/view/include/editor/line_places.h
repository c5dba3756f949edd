// Saved places along a document's long lines: every few thousand display
// columns a character's byte and column and the state the colouring is in
// there, so that layout, hit testing and colouring near a column far along a
// line start from the place before it and cost what the view shows, not
// what the line holds. Found forward as far as asked; an edit drops the
// places from its byte on. One per view; GUI thread.
#pragma once

#include "editor/document_observer.h"
#include "editor/line_colouring.h"

#include <map>
#include <string_view>
#include <vector>

namespace editor {

class CMEditDoc;
class EditorKeywordHash;

struct LinePlace {
    int byte = 0;   // where a character starts
    int column = 0; // its display column
    // The colouring starts again at this display column of the character
    // (inside a tab or a wide character it is past `column`).
    ColourRestart restart;
    bool operator==(const LinePlace&) const = default;
};

class LinePlaces {
public:
    // Lines of more bytes than this have places; shorter ones are walked.
    static constexpr int kLongLineBytes = 4096;
    // Display columns between two places, where the line allows.
    static constexpr int kSpacing = 4096;
    // At most this many lines keep their places.
    static constexpr size_t kMaxLines = 64;

    LinePlaces(const CMEditDoc& document, const EditorKeywordHash& keywords);

    static bool IsLong(std::string_view text) { return text.size() > static_cast<size_t>(kLongLineBytes); }
    // The last place at or before the byte, and the last whose restart is at
    // or before the display column; the line's start at the least.
    LinePlace AtByte(int line, int byte);
    LinePlace AtColumn(int line, int column);

    // Drops what the edit changed and moves the lines below it.
    void OnTextEdited(const TextEdit& edit);
    void Clear() { lines_.clear(); }

    // The places found so far on a line, for tests.
    std::vector<LinePlace> Found(int line) const;

private:
    struct Line {
        uint32_t startFlags = 0; // the colouring depends on the state the line starts in
        std::vector<LinePlace> places;
        bool complete = false; // found to the line's end
    };
    Line& Entry(int line);
    // Finds places beyond the last one; false when the line has no more.
    bool FindMore(int line, Line& entry);
    template <typename Before> LinePlace Last(int line, Before before);

    const CMEditDoc& document_;
    const EditorKeywordHash& keywords_;
    std::map<int, Line> lines_;
};

} // namespace editor
