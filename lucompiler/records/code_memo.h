// The first command of each text whose code the pass may hand on: a script
// repeats the same few commands (a voice, a state name, a delay) on
// thousands of lines, and one translation serves them all. Names are views
// into the command list, which never moves its texts.
#pragma once

#include "records/name_index.h"

#include <string_view>
#include <vector>

namespace lubrik {

class CodeMemo {
public:
    // The 1-based command kept for the text, or 0.
    int Find(std::string_view text) const
    {
        const int position = index_.Find(entries_, text);
        return position == 0 ? 0 : entries_[position - 1].command;
    }

    // For a text not kept yet; `text` is the command's own.
    void Keep(std::string_view text, int command) { entries_.push_back({text, command}); }

private:
    struct Entry {
        std::string_view name;
        int command;
    };

    std::vector<Entry> entries_;
    mutable NameIndex index_;
};

} // namespace lubrik
