// The numbers of a block's lines (the 1-based number at the last open or
// save, 0 for a line inserted since) as runs of consecutive numbers: a block
// read from a file holds one run, whatever its length.
#pragma once

#include <cstddef>
#include <vector>

namespace editor {

class NumberRuns {
public:
    int At(int line) const;
    // A line goes in before `line` (the lines from it move down) with `number`.
    void Insert(int line, int number);
    void Remove(int line);
    // Lines `count` lines long numbered `first`, `first` + 1, ...
    void Assign(int count, int first);
    // The lines from `line` on go to `tail` (which is empty), counted from 0 there.
    void SplitOff(int line, NumberRuns& tail);
    // `other`'s lines follow this block's `lines` lines.
    void Append(const NumberRuns& other, int lines);
    void Clear() { runs_.clear(); }

private:
    struct Run {
        int first; // the run's first line in the block
        int count;
        int number; // of its first line
        int End() const { return first + count; }
    };
    // Splits the run that holds `line` after its start, so that a run starts there.
    void CutAt(int line);
    void Join(size_t index); // with the next run, when they continue each other

    std::vector<Run> runs_; // ordered, never empty runs
};

} // namespace editor
