/*
 * Turns levels written at simulated cycle times into evenly spaced samples. WriteSoundLevel puts
 * the level in the current slot, AdvanceSound repeats it for the cycles since the last call, and
 * FillSoundChunk takes finished buffers in ring order. AdvanceSound must therefore run before a
 * new level is written, or the new level covers the past cycles too.
 */
#include "sim_threads/sound_level_stream.h"

#include <algorithm>
#include <cstring>

namespace debugger {

void SoundLevelStream::WriteSoundLevel(uint8_t level)
{
    if (!playing_) {
        sampleAccumulator_ = 0;
        lastCycles_ = cycles_;
        writeBuffer_ = readBuffer_ = 0;
        writePosition_ = 0;
        for (std::atomic<bool>& full : full_)
            full = false;
        playing_ = true;
        if (restart_)
            restart_();
    }
    buffers_[writeBuffer_][writePosition_] = level;
}

void SoundLevelStream::AdvanceSound()
{
    const uint32_t clock = clock_ ? clock_() : 0;
    // A clock of 0 would keep the loop below running for ever.
    if (clock == 0)
        return;
    const uint32_t now = cycles_;
    // Keeps the fraction: with a clock of 88,200, 3 cycles add 132,300, giving one sample and
    // 44,100 left over.
    sampleAccumulator_ += static_cast<uint64_t>(kSampleRate) * (now - lastCycles_);
    lastCycles_ = now;
    while (sampleAccumulator_ >= clock) {
        sampleAccumulator_ -= clock;
        const uint8_t level = buffers_[writeBuffer_][writePosition_];
        if (++writePosition_ == kBufferBytes) {
            const size_t next = (writeBuffer_ + 1) % kBuffers;
            if (full_[next]) {
                // The reader is behind: these samples are dropped.
                writePosition_ = 0;
            } else {
                full_[writeBuffer_] = true;
                writeBuffer_ = next;
                writePosition_ = 0;
            }
        }
        buffers_[writeBuffer_][writePosition_] = level;
    }
}

void SoundLevelStream::FillSoundChunk(uint8_t* destination, size_t count)
{
    count = std::min(count, kBufferBytes);
    if (!full_[readBuffer_]) {
        std::memset(destination, 0, count);
        return;
    }
    std::memcpy(destination, buffers_[readBuffer_].data(), count);
    full_[readBuffer_] = false;
    readBuffer_ = (readBuffer_ + 1) % kBuffers;
}

} // namespace debugger
