// The .ASM text of commands written aside (a repeat group's body, a path
// command), with what the writing left besides the text: copied wherever
// the same codes are written again in the same state, it stands for writing
// them once more.
#pragma once

#include "pathcode/command_text_memo.h"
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

// The writing state of the handlers: the background path and code flags,
// the background voice flag and the key mode.
WritingState CurrentWritingState();

// The key of a writing: the state, then the codes one after another (those
// of commands first..last, 1-based, of the list).
void StartWrittenTextKey(std::string& key);
void AppendWrittenTextKey(std::string& key, const CommandList& commands, int first, int last);

} // namespace lubrik
