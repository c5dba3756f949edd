#include "codec/level_trial.h"

#include <limits>

namespace codec {

namespace {

// Samples coded between two looks at the error so far.
constexpr int kStretch = 8;

// Codes the window at one level; answers the squared error, fills codes and
// leaves the reconstructed last sample in predictor. A level whose error
// passes `bound` cannot win: its trial stops there, answering an error
// above the bound.
int64_t TryLevel(const int16_t* window, int level, int& predictor, uint8_t* codes, int64_t bound)
{
    const int step = StepOf(level);
    const int shift = 11 - level;
    int p = predictor;
    int64_t error = 0;
    for (int m = 0; m < kPairSize; ++m) {
        const int difference = ClampSample(window[m] - p);
        int k = (difference + step / 2) >> shift; // floor division by the step
        k = k < -16 ? -16 : k > 15 ? 15 : k;
        // Keep the reconstruction inside 16 bits (the correction may overshoot by one step).
        const int t = p + k * step;
        if (t > 32767)
            k -= (t - 32767) / step + 1;
        else if (t < -32768)
            k += 1 - (t + 32768) / step;
        p += k * step;
        codes[m] = uint8_t(k + 16);
        const int residual = int16_t(window[m] - p);
        error += int64_t(residual) * residual;
        if (m % kStretch == kStretch - 1 && error > bound)
            return error;
    }
    predictor = p;
    return error;
}

} // namespace

LevelTrial TryLevels(const int16_t* window, int predictor)
{
    LevelTrial best;
    LevelTrial candidate;
    for (int level = 0; level < kLevelCount; ++level) {
        candidate.level = level;
        candidate.finalPredictor = predictor;
        const int64_t bound = level == 0 ? std::numeric_limits<int64_t>::max() : best.error;
        candidate.error = TryLevel(window, level, candidate.finalPredictor, candidate.codes.data(), bound);
        if (level == 0 || candidate.error <= best.error)
            best = candidate;
    }
    return best;
}

} // namespace codec
