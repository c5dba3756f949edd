/*
 * Delivers conditioned 16-bit samples in order, either from an open wave file or from memory, and
 * lets the coder look at them through a sliding window. The window pulls from its source only when
 * a request passes its buffered end, and supplies zeros once the source runs out. Requests must
 * move forward, because samples before the window's start are overwritten.
 */
#include "codec/sample_stream.h"

#include "codec/mu_law.h"
#include "codec/word_forms.h"

#include <algorithm>
#include <cstring>

namespace codec {

WaveSampleReader::WaveSampleReader(const WaveInputInfo& info, std::FILE* file)
    : info_(info), file_(file), dataStart_(std::ftell(file))
{
}

bool WaveSampleReader::Restart()
{
    position_ = 0;
    return dataStart_ >= 0 && std::fseek(file_, dataStart_, SEEK_SET) == 0;
}

size_t WaveSampleReader::Read(int16_t* out, size_t count)
{
    const int64_t first = position_;
    size_t got = ReadConditioned(out, count);
    // The sample at index leftOut_ is dropped, and one more is read in its place so that a short
    // count still means the end. With 4 samples read from 0 and leftOut_ at 2, the caller gets
    // samples 0, 1, 3 and 4.
    if (leftOut_ >= first && leftOut_ < position_) {
        const size_t at = size_t(leftOut_ - first);
        std::memmove(out + at, out + at + 1, (got - at - 1) * sizeof *out);
        --got;
        got += ReadConditioned(out + got, 1);
    }
    return got;
}

size_t WaveSampleReader::ReadConditioned(int16_t* out, size_t count)
{
    const size_t width = size_t(info_.bytesPerSample);
    // The limit is the header's sample count, not the file's end, so chunks that follow the data
    // are not read as sound.
    count = size_t(std::min<int64_t>(int64_t(count), info_.sampleCount - position_));
    uint8_t buffer[8192];
    size_t done = 0;
    while (done < count) {
        const size_t want = std::min(sizeof buffer / width, count - done);
        const size_t got = std::fread(buffer, width, want, file_);
        for (size_t i = 0; i < got; ++i) {
            int value;
            if (width == 2)
                value = int16_t(uint16_t(buffer[2 * i] | buffer[2 * i + 1] << 8));
            else if (info_.muLaw)
                value = MuLawToLinear(buffer[i]);
            else
                value = (int(buffer[i]) - 128) * 256;
            out[done + i] = ConditionSample(value);
        }
        done += got;
        if (got < want)
            break;
    }
    position_ += int64_t(done);
    return done;
}

size_t MemorySamples::Read(int16_t* out, size_t count)
{
    count = std::min(count, samples_.size() - next_);
    std::copy_n(samples_.data() + next_, count, out);
    next_ += count;
    return count;
}

const int16_t* SampleWindow::At(int64_t first, int count)
{
    if (first + count > start_ + int64_t(filled_)) {
        // Keep what is still ahead of the coder and fill up behind it.
        const size_t kept = first < start_ + int64_t(filled_) ? size_t(start_ + int64_t(filled_) - first) : 0;
        std::memmove(buffer_.get(), buffer_.get() + filled_ - kept, kept * sizeof(int16_t));
        start_ = first;
        filled_ = kept;
        while (filled_ < kCapacity && !ranShort_) {
            const size_t got = source_.Read(buffer_.get() + filled_, kCapacity - filled_);
            filled_ += got;
            if (got == 0)
                break;
        }
        if (first + count > start_ + int64_t(filled_)) {
            // From here on the source is not asked again; later windows are made of what is kept
            // and zeros.
            ranShort_ = true;
            std::fill(buffer_.get() + filled_, buffer_.get() + kCapacity, int16_t(0));
            filled_ = kCapacity;
        }
    }
    return buffer_.get() + (first - start_);
}

} // namespace codec
