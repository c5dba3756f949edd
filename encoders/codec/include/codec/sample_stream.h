// The encoders read a wave a buffer at a time: sources of conditioned samples
// (the file behind a wave header, or samples in memory) and a sliding window
// over one for a coder that moves forward through the wave.
#pragma once

#include "codec/wave_input.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace codec {

class SampleSource {
public:
    virtual ~SampleSource() = default;
    // Up to `count` samples; fewer only at the end (or when the file cannot be read).
    virtual size_t Read(int16_t* out, size_t count) = 0;
};

// The samples that a header announced, from where the header left the file,
// each conditioned as the encoder keeps it (mu-law expanded first).
class WaveSampleReader : public SampleSource {
public:
    WaveSampleReader(const WaveInputInfo& info, std::FILE* file);
    size_t Read(int16_t* out, size_t count) override;
    // Goes back to the first sample for another pass.
    bool Restart();
    // The sample at `index` (counted over the file) is left out of every later pass.
    void LeaveOut(int64_t index) { leftOut_ = index; }

private:
    size_t ReadConditioned(int16_t* out, size_t count);

    const WaveInputInfo& info_;
    std::FILE* file_;
    long dataStart_;
    int64_t position_ = 0; // samples taken from the file in this pass
    int64_t leftOut_ = -1;
};

class MemorySamples : public SampleSource {
public:
    explicit MemorySamples(const std::vector<int16_t>& samples) : samples_(samples) {}
    size_t Read(int16_t* out, size_t count) override;

private:
    const std::vector<int16_t>& samples_;
    size_t next_ = 0;
};

// Samples first .. first + count - 1 of a source, for a coder whose `first`
// never goes back and whose `count` is at most a pair. Past the source's end
// the window holds silence and remembers that the source ran short.
class SampleWindow {
public:
    explicit SampleWindow(SampleSource& source)
        : source_(source), buffer_(std::make_unique_for_overwrite<int16_t[]>(kCapacity))
    {
    }
    const int16_t* At(int64_t first, int count);
    bool RanShort() const { return ranShort_; }

private:
    static constexpr size_t kCapacity = 8192;

    SampleSource& source_;
    // Only what was read or filled with silence is ever looked at.
    std::unique_ptr<int16_t[]> buffer_;
    int64_t start_ = 0; // the sample at buffer_[0]
    size_t filled_ = 0;
    bool ranShort_ = false;
};

} // namespace codec
