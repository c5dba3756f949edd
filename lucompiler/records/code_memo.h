// The command last kept for a text whose code the pass may hand on: a
// script repeats the same few commands (a voice, a state name, a delay) on
// thousands of lines, and one translation serves them all. The table has a
// fixed size, small enough to stay in the cache while texts met only once
// pass through it; a text pushed out is translated again, which gives the
// same code. Texts are views into the command list, which never moves them.
#pragma once

#include "records/command_list.h"
#include "records/name_hash.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lubrik {

class CodeMemo {
public:
    CodeMemo() : entries_(kSets * 2) {}

    // The 1-based command kept for the text, or 0. A pass asks twice for
    // the same command's text (its balances, its code): the last answer is
    // held for that. Inline in the passes, which ask for every command.
    [[gnu::always_inline]] int Find(std::string_view text)
    {
        if (last_.held && text.data() == last_.data && text.size() == last_.size)
            return last_.command;
        last_ = {text.data(), text.size(), Look(text), true};
        return last_.command;
    }

    // For a text that Find did not answer; `text` is the command's own.
    void Keep(std::string_view text, int command)
    {
        const uint32_t hash = HashName(text);
        Entry* set = Set(hash);
        set[set[0].command == 0 ? 0 : 1] = {text, hash, command};
        last_ = {};
    }

private:
    struct Entry {
        std::string_view text;
        uint32_t hash = 0;
        int command = 0; // 0 marks a free entry
    };
    struct LastAnswer {
        const char* data = nullptr;
        size_t size = 0;
        int command = 0;
        bool held = false;
    };

    int Look(std::string_view text)
    {
        const uint32_t hash = HashName(text);
        Entry* set = Set(hash);
        for (int way = 0; way < 2; ++way) {
            if (set[way].command == 0 || set[way].hash != hash || !SameText(set[way].text, text))
                continue;
            // A text found again holds the first place; new texts take the second.
            if (way == 1)
                std::swap(set[0], set[1]);
            return set[0].command;
        }
        return 0;
    }

    // Two entries a set: 12 KiB, which stays in the first-level cache.
    static constexpr size_t kSets = 256;

    Entry* Set(uint32_t hash) { return &entries_[(hash & (kSets - 1)) * 2]; }

    std::vector<Entry> entries_;
    LastAnswer last_;
};

// The encode step of a command pass over a complete group, whose code
// belongs to command `number` (1-based): a group of one command whose text
// an earlier command had takes that command's code where it follows from
// the text; any other is encoded, and its code kept for the later commands
// of its text where it follows from the text and no message came with it.
// encode(std::string& code) answers the length, 0 for none;
// followsFromText(std::string_view code) tells whether a code may be handed
// on where the pass stands now; messageCount() counts what was reported.
template <typename Encode, typename FollowsFromText, typename MessageCount>
void EncodeRemembering(CodeMemo& memo, CommandList& commands, int number, std::string_view group, const Encode& encode,
                       const FollowsFromText& followsFromText, const MessageCount& messageCount)
{
    // A group of one command is that command's own text, which the list keeps.
    const bool ownText = group.data() == commands[number - 1].text.data();
    const int kept = ownText ? memo.Find(group) : 0;
    if (kept != 0 && followsFromText(commands[kept - 1].code)) {
        commands.ShareCode(number - 1, kept - 1);
        return;
    }
    std::string code;
    const int messagesBefore = messageCount();
    if (encode(code) == 0)
        return;
    commands.SetCode(number - 1, code);
    if (ownText && kept == 0 && messageCount() == messagesBefore && followsFromText(code))
        memo.Keep(commands[number - 1].text, number);
}

} // namespace lubrik
