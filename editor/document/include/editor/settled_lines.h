// Lines below the lexed ones whose stored lexer states still follow one from
// another, as a lexing gave them before an edit above changed the state
// they start in: once the lexing that resumes above meets one of them in
// its stored state, all the rest of them hold as they are. So closing a
// comment opened a moment ago costs the lines read in between, not the file.
#pragma once

#include <algorithm>

namespace editor {

class SettledLines {
public:
    bool Holds(int line) const { return line >= from_ && line < to_; }
    int End() const { return to_; }
    // Keeps [from, to) in place of the lines kept unless those reach further
    // down: the lines between are few, those the view read in the meantime.
    void Keep(int from, int to)
    {
        if (from < to && (from_ >= to_ || to >= to_)) {
            from_ = from;
            to_ = to;
        }
    }
    // The lines above `line` were lexed again: their states no longer lead
    // to the kept ones below.
    void DropBefore(int line) { from_ = std::max(from_, line); }
    void Clear() { from_ = to_ = 0; }

    // The text of `line` changed: the states below it no longer follow from it.
    void TextChanged(int line)
    {
        if (from_ <= line && line + 1 < to_)
            to_ = line + 1;
    }
    // A line went in at `at`; the lines from there move down.
    void LineInserted(int at)
    {
        if (to_ <= at)
            return;
        if (from_ >= at) {
            ++from_;
            ++to_;
        } else {
            to_ = at;
        }
    }
    // The line at `at` went; the lines below move up.
    void LineRemoved(int at)
    {
        if (to_ <= at)
            return;
        if (from_ >= at) {
            from_ = std::max(at, from_ - 1);
            --to_;
        } else {
            to_ = at;
        }
    }

private:
    int from_ = 0;
    int to_ = 0;
};

} // namespace editor
