/*
 * Feeds the stream from a hand-set cycle counter with one sample per cycle, so buffer positions
 * can be worked out from the cycle numbers alone.
 */
#include "sim_threads/sound_level_stream.h"

#include <gtest/gtest.h>

#include <vector>

namespace debugger {
namespace {

TEST(SoundLevelStream, StretchesEachLevelOverItsCyclesIntoWholeBuffers)
{
    std::atomic<uint32_t> cycles = 0;
    int restarts = 0;
    // A clock of 44,100 cycles a second: one sample a cycle.
    SoundLevelStream stream(cycles, [] { return SoundLevelStream::kSampleRate; }, [&] { ++restarts; });
    std::vector<uint8_t> chunk(SoundLevelStream::kBufferBytes, 0xEE);
    stream.FillSoundChunk(chunk.data(), chunk.size());
    EXPECT_EQ(chunk, std::vector<uint8_t>(chunk.size(), 0)) << "silence before a buffer is full";

    stream.WriteSoundLevel(0x80);
    EXPECT_TRUE(stream.Playing());
    cycles = 100;
    stream.AdvanceSound();
    // 100 cycles filled slots 0 to 99 with 0x80; this level replaces the one carried into slot
    // 100.
    stream.WriteSoundLevel(0x20);
    // Completes the first buffer and puts 5 samples into the second.
    cycles = SoundLevelStream::kBufferBytes + 5;
    stream.AdvanceSound();
    EXPECT_EQ(restarts, 1);

    stream.FillSoundChunk(chunk.data(), chunk.size());
    EXPECT_EQ(chunk[0], 0x80);
    EXPECT_EQ(chunk[99], 0x80);
    EXPECT_EQ(chunk[100], 0x20);
    EXPECT_EQ(chunk.back(), 0x20);
    stream.FillSoundChunk(chunk.data(), chunk.size());
    EXPECT_EQ(chunk[0], 0) << "the second buffer is not full yet";
}

TEST(SoundLevelStream, AFullRingDropsTheNewestSamples)
{
    std::atomic<uint32_t> cycles = 0;
    SoundLevelStream stream(cycles, [] { return SoundLevelStream::kSampleRate; }, {});
    stream.WriteSoundLevel(1);
    // Ten buffers' worth with no reader: buffers 0 and 1 fill, then the writer finds 0 still full
    // and starts buffer 2 again each time.
    cycles = 10 * SoundLevelStream::kBufferBytes;
    stream.AdvanceSound();
    std::vector<uint8_t> chunk(SoundLevelStream::kBufferBytes);
    int full = 0;
    // The third and fourth reads find buffer 2 not full and get silence.
    for (int i = 0; i < 4; ++i) {
        stream.FillSoundChunk(chunk.data(), chunk.size());
        full += chunk[0] == 1;
    }
    EXPECT_EQ(full, 2) << "two buffers filled; the writer keeps rewriting the third";
}

} // namespace
} // namespace debugger
