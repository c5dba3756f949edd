// QXPCM words back into unsigned 8-bit samples, up to the first end word.
#pragma once

#include <cstdint>
#include <vector>

namespace vawen {

enum class QxpcmEventWords {
    Absent, // the live coder's words
    Marked, // the cue-point coder's: an event word stands for the next word's sample
};

std::vector<uint8_t> DecodeQxpcm(const std::vector<uint16_t>& words, QxpcmEventWords events);

} // namespace vawen
