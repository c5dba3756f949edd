/*
 * Compares a long ramp of samples with what two readers give back: a file reader that makes pass
 * after pass over one wave, and a window that hands out short runs of samples held in memory. One
 * reader serves all the passes, so state left from one pass would show in the next.
 */
#include "codec/sample_stream.h"
#include "test_waves.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace codec {
namespace {

using namespace encoders_test;

std::vector<int16_t> Ramp(size_t count)
{
    std::vector<int16_t> samples(count);
    // Each value is a multiple of 16, so its low four bits are clear and conditioning leaves it as
    // it is. The values wrap: index 2048 gives -32768 and index 4096 gives 0 again.
    for (size_t i = 0; i < count; ++i)
        samples[i] = int16_t(i * 16);
    return samples;
}

// Passes over a wave file in pieces of a given size, with one sample left
// out, give the wave without it, pass after pass.
TEST(SampleStream, PassesLeaveOutOneSampleWhereverThePiecesEnd)
{
    const std::vector<int16_t> ramp = Ramp(20000);
    std::string bytes = Wave16(ramp);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(fmemopen(bytes.data(), bytes.size(), "rb"), std::fclose);
    WaveInputInfo info;
    ASSERT_EQ(ReadWaveHeader(info, file.get()), 1);
    WaveSampleReader reader(info, file.get());
    // -1 leaves nothing out. The others are the two ends and samples beside multiples of 4096.
    for (const int64_t leftOut : {int64_t(-1), int64_t(0), int64_t(4095), int64_t(4096), int64_t(8191), int64_t(19999)}) {
        for (const size_t piece : {size_t(1), size_t(4096), size_t(5000), size_t(30000)}) {
            SCOPED_TRACE(testing::Message() << "left out " << leftOut << ", pieces of " << piece);
            std::vector<int16_t> expected = ramp;
            if (leftOut >= 0)
                expected.erase(expected.begin() + leftOut);
            reader.LeaveOut(leftOut);
            ASSERT_TRUE(reader.Restart());
            std::vector<int16_t> read(piece);
            std::vector<int16_t> all;
            while (const size_t got = reader.Read(read.data(), piece))
                all.insert(all.end(), read.begin(), read.begin() + std::ptrdiff_t(got));
            EXPECT_EQ(all, expected);
        }
    }
}

TEST(SampleStream, WindowFollowsTheCoderAndHoldsSilencePastTheEnd)
{
    const std::vector<int16_t> ramp = Ramp(20000);
    MemorySamples source(ramp);
    SampleWindow window(source);
    for (int64_t first = 0; first + 32 <= 20000; first += 16)
        ASSERT_TRUE(std::equal(ramp.begin() + first, ramp.begin() + first + 32, window.At(first, 32))) << first;
    // The last window began at 19968 and ended exactly with the last sample.
    EXPECT_FALSE(window.RanShort());
    const int16_t* last = window.At(19990, 16);
    EXPECT_EQ(std::vector<int16_t>(last, last + 16),
              (std::vector<int16_t>{ramp[19990], ramp[19991], ramp[19992], ramp[19993], ramp[19994], ramp[19995],
                                    ramp[19996], ramp[19997], ramp[19998], ramp[19999], 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(window.RanShort());
}

} // namespace
} // namespace codec
