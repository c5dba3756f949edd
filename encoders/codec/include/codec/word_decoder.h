// Turns a packed word stream back into 16-bit samples, as the chip plays it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace codec {

struct DecodedWave {
    std::vector<int16_t> samples;
    std::vector<int16_t> eventCodes; // in stream order
};

// False when a block starts with a word of unknown form, or the stream ends
// before the end mark (the tail word with bit 0 clear); `out` is then emptied.
bool DecodeWords(const uint16_t* words, size_t count, DecodedWave& out);

} // namespace codec
