// The simulated chip's sound output as 8-bit mono samples at 44,100 a
// second: the run thread writes the current level and stretches it over the
// elapsed cycles into a ring of three 0.2 s buffers; the sound thread reads
// whole buffers. They share only the full flags. Nothing plays here: the
// output device never opens, so the stream is there for an engine to feed.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace debugger {

class SoundLevelStream {
public:
    static constexpr uint32_t kSampleRate = 44100;
    static constexpr size_t kBufferBytes = 8820;
    static constexpr size_t kBuffers = 3;

    // `cycles` is the simulated cycle counter, `clock` its cycles a second;
    // `restart` wakes the sound thread when a stream starts.
    SoundLevelStream(const std::atomic<uint32_t>& cycles, std::function<uint32_t()> clock,
                     std::function<void()> restart)
        : cycles_(cycles), clock_(std::move(clock)), restart_(std::move(restart))
    {
    }

    bool Playing() const { return playing_; }
    void Stop() { playing_ = false; }

    // Run thread.
    void WriteSoundLevel(uint8_t level);
    void AdvanceSound();
    // Sound thread: a full buffer, or silence.
    void FillSoundChunk(uint8_t* destination, size_t count);

private:
    const std::atomic<uint32_t>& cycles_;
    std::function<uint32_t()> clock_;
    std::function<void()> restart_;
    std::array<std::array<uint8_t, kBufferBytes>, kBuffers> buffers_{};
    std::array<std::atomic<bool>, kBuffers> full_{};
    std::atomic<bool> playing_ = false;
    size_t writeBuffer_ = 0;
    size_t writePosition_ = 0;
    size_t readBuffer_ = 0;
    uint64_t sampleAccumulator_ = 0;
    uint32_t lastCycles_ = 0;
};

} // namespace debugger
