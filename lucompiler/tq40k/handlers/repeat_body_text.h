// The .ASM text of a repeat group's body, written once and copied for every
// round and every later group whose body has the same codes, with what the
// writing leaves behind besides the text.
#pragma once

#include "tq40k/handlers/in_place_line.h"

#include <climits>
#include <string>
#include <vector>

namespace lubrik {

struct RepeatBodyText {
    // The RAM page a body leaves as it found it: its commands select none.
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

} // namespace lubrik
