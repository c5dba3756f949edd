// The .ASM text of commands written aside (a repeat group's body, a path
// command), with what the writing left besides the text: copied wherever
// the same codes are written again in the same state, it stands for writing
// them once more.
#pragma once

#include "tq40k/handlers/in_place_line.h"

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lubrik {

struct WrittenText {
    // The RAM page commands leave as they found it: they select none.
    static constexpr int kPageUntouched = INT_MIN;

    std::string text;
    long lines = 0; // line ends in the text
    std::vector<InPlaceLine> inPlaceLines;
    int keyModeBefore = 0; // the key mode the text was written in
    int keyModeAfter = 0;
    int pageAfter = kPageUntouched;
    bool continuedLine = false;
    bool switchCommandWritten = false;
};

// The context values the handlers read besides the codes: the background
// path and code flags, the background voice flag and the key mode.
struct WritingState {
    uint64_t backgrounds = 0;
    uint64_t voiceAndKeys = 0;
    bool operator==(const WritingState&) const = default;
};
WritingState CurrentWritingState();

// The key of a writing: the state, then the codes one after another.
void StartWrittenTextKey(std::string& key);
void AppendWrittenTextKey(std::string& key, std::string_view code);

// The path command last met of those whose code and state hash to a slot:
// its text is written aside when it is met a second time in a row (most
// commands of a script recur, the rest never do). The slots hold only what
// every command looks at, so that they stay cached; a slot's text, once it
// has one, is kept apart.
struct CommandTextSlot {
    uint32_t check = 0; // the hash bits that did not pick the slot
    int text = -1;      // the slot's entry in the texts, once one was written
};
// The text last written aside for a slot and the code and state it was
// written for.
struct CommandText {
    std::string code;
    WritingState state;
    WrittenText text;
};
uint64_t CommandTextHash(std::string_view code, const WritingState& state);

} // namespace lubrik
