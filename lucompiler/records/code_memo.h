// The command last kept for a text whose code the pass may hand on: a
// script repeats the same few commands (a voice, a state name, a delay) on
// thousands of lines, and one translation serves them all. The table has a
// fixed size, small enough to stay in the cache while texts met only once
// pass through it; a text pushed out is translated again, which gives the
// same code. Texts are views into the command list, which never moves them.
#pragma once

#include "records/name_hash.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace lubrik {

class CodeMemo {
public:
    CodeMemo() : entries_(kSets * 2) {}

    // The 1-based command kept for the text, or 0.
    int Find(std::string_view text)
    {
        const uint32_t hash = HashName(text);
        Entry* set = Set(hash);
        for (int way = 0; way < 2; ++way) {
            if (set[way].command == 0 || set[way].hash != hash || set[way].text != text)
                continue;
            // A text found again holds the first place; new texts take the second.
            if (way == 1)
                std::swap(set[0], set[1]);
            return set[0].command;
        }
        return 0;
    }

    // For a text that Find did not answer; `text` is the command's own.
    void Keep(std::string_view text, int command)
    {
        const uint32_t hash = HashName(text);
        Entry* set = Set(hash);
        set[set[0].command == 0 ? 0 : 1] = {text, hash, command};
    }

private:
    struct Entry {
        std::string_view text;
        uint32_t hash = 0;
        int command = 0; // 0 marks a free entry
    };

    // Two entries a set: 12 KiB, which stays in the first-level cache.
    static constexpr size_t kSets = 256;

    Entry* Set(uint32_t hash) { return &entries_[(hash & (kSets - 1)) * 2]; }

    std::vector<Entry> entries_;
};

} // namespace lubrik
