// The lines of a document or pane, kept in blocks of a bounded number of
// lines: a block splits when it grows past the bound and merges with its
// neighbour when it shrinks, so inserting or removing a line moves at most
// one block's lines and finding a line is a search over block starts.
#pragma once

#include "editor/edit_line.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace editor {

class LineStore {
public:
    static constexpr int kDefaultBlockLines = 256;

    explicit LineStore(int blockLines = kDefaultBlockLines);

    int LineCount() const { return lineCount_; }
    const EditLine& Line(int index) const;
    EditLine& Line(int index);

    // The four edits. Columns are clamped to the line's length.
    void InsertText(int line, int column, std::string_view bytes); // bytes hold no line break
    void RemoveText(int line, int column, int count);
    // At column 0 an empty line goes in before `line`, which keeps its
    // flags and number; elsewhere the tail moves to a new line after it.
    void SplitLine(int line, int column);
    // `line` followed by the next one; an empty `line` is removed instead, so
    // the next line keeps its flags and number. Answers the removed line.
    EditLine JoinLine(int line);

    // Whole lines, for loading and for the output panes.
    void AppendLine(EditLine line);
    void RemoveLines(int first, int count);
    void Clear();

    // visit(index, line) for every line in order, without a look-up per line.
    template <typename Visit> void ForEachLine(Visit&& visit)
    {
        for (Block& block : blocks_) {
            int index = block.start;
            for (EditLine& line : block.lines)
                visit(index++, line);
        }
    }
    template <typename Visit> void ForEachLine(Visit&& visit) const
    {
        for (const Block& block : blocks_) {
            int index = block.start;
            for (const EditLine& line : block.lines)
                visit(index++, line);
        }
    }

    int BlockCount() const { return static_cast<int>(blocks_.size()); }

private:
    struct Block {
        int start = 0;
        std::vector<EditLine> lines;
    };

    size_t BlockOf(int line) const;
    void InsertLine(int index, EditLine line);
    EditLine RemoveLine(int index);
    void ShiftStarts(size_t fromBlock, int delta);
    void SplitIfFull(size_t block);
    void MergeIfSmall(size_t block);

    int blockLines_;
    int lineCount_ = 0;
    std::vector<Block> blocks_;
    mutable size_t lastBlock_ = 0; // edits and walks mostly stay near one place
};

} // namespace editor
