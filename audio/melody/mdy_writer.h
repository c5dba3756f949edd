// The chip's melody data (.MDY): 10-bit words in 16-bit little-endian cells,
// both voices in one stream interleaved by time, ended by 0x0003 and filled
// with it to a multiple of 16 words (32 with `fill32`).
#pragma once

#include "melody/melody_note.h"

#include <string>
#include <vector>

namespace vawen {

constexpr int kMdyRestWord = 0x0001;
constexpr int kMdyEndWord = 0x0003;

// The next item comes from the voice whose running time is lower, voice 1
// on equal times.
std::string MdyBytes(const std::vector<MelodyNote>& voice1, const std::vector<MelodyNote>& voice2, bool fill32);

} // namespace vawen
