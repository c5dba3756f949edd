// The DPCM encoders code an even number of samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace codec {

// Follows a wave sample by sample and, when its count is odd, names the
// inner sample whose removal disturbs the wave least: the smallest mean of
// its two squared neighbour differences, the first of equals. A single
// sample is itself removed.
class EvenCountScan {
public:
    void Add(int16_t sample);
    int64_t Count() const { return count_; }
    // The index of the sample to remove, or -1 for an even count.
    int64_t Removed() const;
    // The removed inner sample and its neighbours (for a count of 3 or more).
    int16_t BeforeRemoved() const { return best_[0]; }
    int16_t RemovedSample() const { return best_[1]; }
    int16_t AfterRemoved() const { return best_[2]; }

private:
    int64_t count_ = 0;
    int16_t last_[2] = {0, 0}; // the two samples before the next one
    int64_t least_ = 2147483647;
    int64_t bestIndex_ = -1;
    int16_t best_[3] = {0, 0, 0};
};

// Removes the sample that EvenCountScan names.
void MakeSampleCountEven(std::vector<int16_t>& samples);

} // namespace codec
