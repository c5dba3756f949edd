#include "codec/even_sample_count.h"

namespace codec {

void MakeSampleCountEven(std::vector<int16_t>& samples)
{
    if (samples.size() % 2 == 0)
        return;
    size_t removed = 0;
    int64_t least = 2147483647;
    for (size_t j = 1; j + 1 < samples.size(); ++j) {
        // Differences wrap to 16 bits, as the samples' own type does.
        const int64_t after = int16_t(samples[j + 1] - samples[j]);
        const int64_t before = int16_t(samples[j] - samples[j - 1]);
        const int64_t disturbance = (after * after + before * before) / 2;
        if (disturbance < least) {
            least = disturbance;
            removed = j;
        }
    }
    samples.erase(samples.begin() + std::ptrdiff_t(removed));
}

} // namespace codec
