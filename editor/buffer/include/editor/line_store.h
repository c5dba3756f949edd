// The lines of a document or pane, kept in blocks of a bounded number of
// lines and bytes: a block keeps its lines' bytes end to end with their ends
// as offsets (no allocation per line), splits when it grows past a bound
// and merges with its neighbour when it shrinks, so an edit moves at most
// one block and finding a line is a search over block starts.
#pragma once

#include "editor/edit_line.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace editor {

class LineBlock;

class LineStore {
public:
    static constexpr int kDefaultBlockLines = 1024;
    static constexpr int kDefaultBlockBytes = 32768;

    // The bounds of a block of several lines (tests make them small); a
    // longer line has a block of its own.
    explicit LineStore(int blockLines = kDefaultBlockLines, int blockBytes = kDefaultBlockBytes);
    ~LineStore();
    LineStore(LineStore&&) noexcept;
    LineStore& operator=(LineStore&&) noexcept;

    int LineCount() const { return lineCount_; }
    EditLine Line(int index) const;
    std::string_view Text(int index) const;
    void SetFlags(int index, uint32_t flags);

    // The four edits. Columns are clamped to the line's length.
    void InsertText(int line, int column, std::string_view bytes); // bytes hold no line break
    void RemoveText(int line, int column, int count);
    // At column 0 an empty line goes in before `line`, which keeps its
    // flags and number; elsewhere the tail moves to a new line after it.
    void SplitLine(int line, int column);
    // `line` followed by the next one; an empty `line` is removed instead, so
    // the next line keeps its flags and number. Answers the removed line's flags.
    uint32_t JoinLine(int line);

    // Whole lines, for loading and for the output panes.
    void AppendLine(std::string_view text, uint32_t flags = 0, int number = 0);
    void RemoveLines(int first, int count);
    void Clear();
    // Numbers the lines 1..n.
    void RenumberLines();
    // Gives back what loading left unused at the end of each block.
    void Shrink();

    // visit(index, line) for every line in order, without a look-up per line.
    template <typename Visit> void ForEachLine(Visit&& visit) const
    {
        for (size_t b = 0; b < blocks_.size(); ++b) {
            const int count = BlockLines(b);
            for (int i = 0; i < count; ++i)
                visit(starts_[b] + i, LineOf(b, i));
        }
    }

    struct MarkedLine {
        int line;
        int slot;
    };
    // The lines that hold a marker slot, in order.
    std::vector<MarkedLine> MarkedLines() const;

    int BlockCount() const { return static_cast<int>(blocks_.size()); }

private:
    struct Place {
        size_t block;
        int line; // in the block
    };
    Place PlaceOf(int line) const;
    int BlockLines(size_t block) const;
    EditLine LineOf(size_t block, int line) const;
    void InsertLine(int index, std::string_view text, uint32_t flags, int number);
    void RemoveLine(int index);
    void ShiftStarts(size_t fromBlock, int delta);
    void InsertBlock(size_t at, int start);
    void Split(size_t block, int line);
    void SplitIfFull(size_t block);
    void MergeIfSmall(size_t block);
    Place IsolateForGrowth(int line, size_t extra);

    int blockLines_;
    size_t blockBytes_;
    int lineCount_ = 0;
    std::vector<std::unique_ptr<LineBlock>> blocks_;
    std::vector<int> starts_; // the first line of each block
    mutable size_t lastBlock_ = 0; // edits and walks mostly stay near one place
};

} // namespace editor
