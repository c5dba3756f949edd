#include "codec/even_sample_count.h"

namespace codec {

void EvenCountScan::Add(int16_t sample)
{
    if (count_ >= 2) {
        // The sample before this one is now inner. Differences wrap to 16 bits, as the samples' own type does.
        const int64_t after = int16_t(sample - last_[1]);
        const int64_t before = int16_t(last_[1] - last_[0]);
        const int64_t disturbance = (after * after + before * before) / 2;
        if (disturbance < least_) {
            least_ = disturbance;
            bestIndex_ = count_ - 1;
            best_[0] = last_[0];
            best_[1] = last_[1];
            best_[2] = sample;
        }
    }
    last_[0] = last_[1];
    last_[1] = sample;
    ++count_;
}

int64_t EvenCountScan::Removed() const
{
    if (count_ % 2 == 0)
        return -1;
    return count_ == 1 ? 0 : bestIndex_;
}

void MakeSampleCountEven(std::vector<int16_t>& samples)
{
    EvenCountScan scan;
    for (int16_t sample : samples)
        scan.Add(sample);
    if (const int64_t removed = scan.Removed(); removed >= 0)
        samples.erase(samples.begin() + std::ptrdiff_t(removed));
}

} // namespace codec
