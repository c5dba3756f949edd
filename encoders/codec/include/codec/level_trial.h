// The quantiser: codes 32 samples at every level from one predictor and
// keeps the level with the least squared reconstruction error.
#pragma once

#include "codec/word_forms.h"

#include <array>
#include <cstdint>

namespace codec {

struct LevelTrial {
    int level = 0;
    int64_t error = 0;
    int finalPredictor = 0;
    std::array<uint8_t, kPairSize> codes{}; // step count + 16, 0 to 31
};

// The best level for window[0..31]; on equal errors the finer level wins.
LevelTrial TryLevels(const int16_t* window, int predictor);

} // namespace codec
