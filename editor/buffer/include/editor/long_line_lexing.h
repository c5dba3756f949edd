// The lexer state after long lines, kept so that an edit costs what is near
// it: marks along each long line hold the lexer's state at a byte, an edit
// drops the marks it touched and moves the later ones, and the next scan
// starts at the mark before the edit and ends at the first later mark it
// reaches in the same state, past which nothing can differ. Qt-free.
#pragma once

#include "editor/text_encoding.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

namespace editor {

// A byte where the lexer stood, past the line's first non-blank, and its state there.
struct LexerMark {
    int byte = 0;
    uint32_t state = 0;
    bool operator==(const LexerMark&) const = default;
};

// The marks along one line and the state after it.
class LexerMarks {
public:
    static constexpr int kSpacing = 16384;

    explicit LexerMarks(int spacing = kSpacing) : spacing_(spacing) {}

    uint32_t StateAfter(std::string_view text, uint32_t startState, TextEncoding encoding);
    // `removed` bytes at `at` became `inserted` bytes.
    void Edited(int at, int removed, int inserted);
    // The line of `size` bytes splits at `at`: answers the new next line's marks.
    LexerMarks SplitAt(int at, int size);
    // The next line (`nextSize` bytes; its marks, when it has them) joins at `at`.
    void Join(int at, const LexerMarks* next, int nextSize);

    const std::vector<LexerMark>& Marks() const { return marks_; }

private:
    static constexpr int kClean = INT_MAX;
    // Marks from here on hold for the text after them, whatever came before.
    int TargetsFrom() const { return dirtyFrom_ == kClean ? 0 : dirtyTo_; }

    int spacing_;
    std::vector<LexerMark> marks_; // by byte
    uint32_t startState_ = 0;
    uint32_t stateAfter_ = 0;
    // Bytes [dirtyFrom_, dirtyTo_) changed since the last scan; marks before
    // them hold for the start state of that scan, marks after them lead to
    // stateAfter_. kClean: nothing changed.
    int dirtyFrom_ = 0;
    int dirtyTo_ = 0;
};

// The long lines of a document by index, kept in step with its edits.
class LongLineLexing {
public:
    // Shorter lines are scanned whole.
    static constexpr size_t kLongLineBytes = 65536;

    // Tests make lines long sooner and mark them closer.
    explicit LongLineLexing(size_t longLineBytes = kLongLineBytes, int spacing = LexerMarks::kSpacing)
        : longLineBytes_(longLineBytes), spacing_(spacing)
    {
    }

    uint32_t StateAfter(int line, std::string_view text, uint32_t startState, TextEncoding encoding);
    // The edits of a line's bytes; `size` is the line's length after it.
    void Edited(int line, int at, int removed, int inserted, size_t size);
    // Before the line of `size` bytes splits at `at` (at 0 an empty line goes in before it).
    void Split(int line, int at, int size);
    // Before the next line joins `line` at `at` (its end; at 0 the empty line goes).
    void Join(int line, int at, int nextSize);
    void Clear() { lines_.clear(); }

    // The marks of a line, for tests; none when it has no entry.
    std::vector<LexerMark> MarksOf(int line) const;

private:
    void ShiftLines(int from, int delta);

    size_t longLineBytes_;
    int spacing_;
    std::map<int, LexerMarks> lines_;
};

} // namespace editor
