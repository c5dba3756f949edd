// The texts of the commands a script repeats, kept by code and writing
// state: a handler's text follows from those alone, so a text written once
// can be copied wherever the same code is written again in the same state.
#pragma once

#include "records/name_hash.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lubrik {

// The context values a family's handlers read besides the code, packed by
// the family (background flags, key mode...).
struct WritingState {
    uint64_t backgrounds = 0;
    uint64_t voiceAndKeys = 0;
    bool operator==(const WritingState&) const = default;
};

// Two values in one word, each kept whole.
inline uint64_t PackedPair(int high, int low)
{
    return uint64_t{static_cast<uint32_t>(high)} << 32 | static_cast<uint32_t>(low);
}

// The command last met of those whose code and state hash to a slot has
// its text written aside when it is met a second time in a row (most
// commands of a script recur, the rest never do). The slots hold only what
// every command looks at, so that they stay cached; the texts are kept
// apart. `Text` is what a family keeps of a writing.
template <typename Text> class CommandTextMemo {
public:
    struct Entry {
        std::string code;
        WritingState state;
        Text text; // written for the code and state above
    };

    // Texts written for another compile's lists tell nothing.
    void Clear()
    {
        slots_.clear();
        entries_.clear();
    }

    // Null when the command is met for the first time: the caller writes it
    // as it is. Else the entry whose text stands for writing it; `write` is
    // true when the caller must first write that text aside.
    Entry* Find(std::string_view code, const WritingState& state, bool& write)
    {
        if (slots_.empty()) {
            slots_.resize(size_t{1} << kSlotBits);
            // A slot has one entry at most: room for all at once, so that an
            // entry stays where it is while a text written aside adds others.
            entries_.reserve(slots_.size());
        }
        constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
        const uint64_t hash = ((HashName(code) ^ state.backgrounds) * kMultiplier ^ state.voiceAndKeys) * kMultiplier;
        Slot& slot = slots_[hash >> (64 - kSlotBits)];
        const auto check = static_cast<uint32_t>(hash);
        if (slot.check != check) {
            slot.check = check;
            return nullptr;
        }
        write = slot.entry < 0;
        if (write) {
            slot.entry = static_cast<int>(entries_.size());
            entries_.emplace_back();
        }
        Entry& entry = entries_[static_cast<size_t>(slot.entry)];
        if (write || entry.state != state || !SameText(entry.code, code)) {
            entry.code.assign(code);
            entry.state = state;
            write = true;
        }
        return &entry;
    }

private:
    // Commands kept at once: those a script repeats come back often enough
    // to stay.
    static constexpr int kSlotBits = 12;

    struct Slot {
        uint32_t check = 0; // the hash bits that did not pick the slot
        int entry = -1;     // the slot's entry, once one was written
    };
    std::vector<Slot> slots_;
    std::vector<Entry> entries_;
};

} // namespace lubrik
