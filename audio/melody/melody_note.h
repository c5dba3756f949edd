// One item of a melody voice: a note, a rest or raw words alone, with the
// raw words of the score's bracket tokens that stand before it.
#pragma once

#include <vector>

namespace vawen {

constexpr int kRestPitch = -1;
constexpr int kRawWordsOnlyPitch = -2;

struct MelodyNote {
    int pitch = kRestPitch; // 0 (C) .. 11 (B), or one of the two marks above
    float beat = 0.0f;      // length in beats
    int octave = 0;         // 0..3 for notes
    std::vector<int> rawWords;
};

} // namespace vawen
