/*
 * Checks the encoder setting whose qbit is a number from 1 to just under 2. The part above one is
 * a share: RankWorstWindows picks that share of the 32-sample windows, and a larger share leaves
 * more blocks in PCM. The tests follow this from the stored fraction, through the ranking on its
 * own, to the block forms and the signal-to-noise ratio of whole encodings.
 */
#include "encoder_fixture.h"

#include "codec/fixed_bit_rate.h"

#include <bit>
#include <cmath>

namespace codec {
namespace {

using namespace encoders_test;

class FixedBitRate : public EncoderTest {
protected:
    FixedBitRate() : EncoderTest(QuantisationSetting::FixedBitRate) {}
};

// Values above the range keep the largest fraction and values below it keep none. NAN has to
// become 0 as well: it equals nothing, so the comparison would fail if it were kept.
TEST_F(FixedBitRate, QbitKeepsTheFractionAboveOne)
{
    const float largest = std::bit_cast<float>(0x3F7FFFEFu); // 0.999999 as the build stores it
    for (const auto& [qbit, fraction] :
         {std::pair{2.0f, largest}, {7.5f, largest}, {1.0f, 0.0f}, {0.25f, 0.0f}, {NAN, 0.0f}, {1.25f, 0.25f}}) {
        encoder.SetFractionalQbit(qbit);
        EXPECT_EQ(encoder.FractionalQbit(), 1.0f + fraction) << qbit;
    }
}

// With a fraction of 0 no window is picked, so both settings must give the same words, marks
// included. Each encoder reads the fixture file itself, and marks may be added before or after the
// path.
TEST_F(FixedBitRate, WithoutAShareItCodesAsTheIntegerBuildAtQbit5)
{
    CDpcmEncoder integer(QuantisationSetting::IntegerQbit);
    const EventMark marks[] = {{700, 3, 0}, {1210, 12, 0}};
    for (const char* fixture : {"sine_1k_8k.wav", "speech_8k.wav"}) {
        SCOPED_TRACE(fixture);
        const auto path = FixturePath(fixture);
        integer.SetWaveFilePath(path.c_str());
        integer.AddMarks(marks, 2);
        testing::internal::CaptureStdout();
        ASSERT_TRUE(integer.EncProcess());
        encoder.SetFractionalQbit(1.0f);
        encoder.AddMarks(marks, 2);
        encoder.SetWaveFilePath(path.c_str());
        ASSERT_TRUE(encoder.EncProcess());
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(Words(), std::vector<uint16_t>(integer.Words(), integer.Words() + integer.WordCount()));
        integer.ReleaseResource();
        encoder.ReleaseResource();
    }
}

std::vector<int> Rank(const std::vector<int16_t>& samples, float fraction)
{
    MemorySamples source(samples);
    return RankWorstWindows(source, int(samples.size()), fraction);
}

// Half of 201 windows is 100.5, and 100 are returned. A share of 0.999999 asks for about 200 but
// gets the 198 that start below 6336 (6336 / 32). The starts are sorted by position, not by how
// bad the windows are.
TEST_F(FixedBitRate, RanksTheWorstWindowsAmongThoseRanked)
{
    std::vector<int16_t> speech = FixtureSamples("speech_8k.wav");
    speech.resize(6400);
    for (const auto& [fraction, expected] : {std::pair{0.5f, 100u}, {0.999999f, 198u}, {0.0f, 0u}}) {
        const std::vector<int> starts = Rank(speech, fraction);
        EXPECT_EQ(starts.size(), expected) << fraction; // 201 windows; those below 6336 are ranked
        EXPECT_TRUE(std::is_sorted(starts.begin(), starts.end()));
        for (int start : starts)
            EXPECT_TRUE(start % 32 == 0 && start < 6336) << start;
    }

    // Silence with two noisy windows: a share of two picks exactly them.
    std::vector<int16_t> bursts(640, 0);
    // Both bursts begin on a multiple of 32, at 128 and 320, so each fills exactly one window.
    for (int i = 0; i < 32; ++i) {
        bursts[size_t(128 + i)] = int16_t(i % 3 ? 9000 : -12000);
        bursts[size_t(320 + i)] = int16_t(i % 2 ? 7000 : -5000);
    }
    EXPECT_EQ(Rank(bursts, 0.1f), (std::vector<int>{128, 320}));
}

// The qbits must stay in rising order, as each PCM count is compared with the one before. Marks at
// 1000 and 1005 share the segment from 992 to 1007, so four marks give three marked blocks.
TEST_F(FixedBitRate, ALargerShareStoresMorePcmAndDecodesCloser)
{
    std::vector<int16_t> speech = FixtureSamples("speech_8k.wav");
    speech.resize(speech.size() / 2 * 2);
    const EventMark marks[] = {{1000, 1, 0}, {1005, 2, 0}, {5003, 3, 0}, {9001, 4, 0}};
    size_t previousPcm = 0;
    std::vector<double> snrs;
    for (float qbit : {1.0f, 1.1f, 1.3f, 1.5f, 1.8f, 2.0f}) {
        SCOPED_TRACE(qbit);
        encoder.SetFractionalQbit(qbit);
        encoder.AddMarks(marks, 4);
        ASSERT_TRUE(Encode(Wave16(speech)));
        ASSERT_TRUE(encoder.DecProcess()); // every block well formed, the tail in place
        ASSERT_EQ(encoder.SampleCount(), int(speech.size()));
        const std::string forms = Forms();
        const size_t pcm = size_t(std::count(forms.begin(), forms.end(), 'P'));
        const double snr = SignalToNoise(speech, encoder.DecodedSamples(), speech.size());
        EXPECT_GT(pcm, previousPcm);
        snrs.push_back(snr);
        EXPECT_EQ(std::count(forms.begin(), forms.end(), 'M'), 3); // two marks share a segment
        previousPcm = pcm;
        encoder.ReleaseResource();
    }
    EXPECT_GT(snrs[1], snrs[0]);
    EXPECT_GT(snrs.back(), snrs.front() + 10);
}

// The failed encoding also drops the bad range; otherwise the second one would fail with 9 again.
TEST_F(FixedBitRate, FinestRangesAreCheckedButChangeNothing)
{
    const PcmSegment bad{10, 5};
    encoder.AddFinestRanges(&bad, 1);
    EXPECT_FALSE(Encode(Wave16(Silence(64))));
    EXPECT_EQ(encoder.ErrorCode(), 9);
    const PcmSegment good{16, 40};
    encoder.AddFinestRanges(&good, 1);
    ASSERT_TRUE(Encode(Wave16(Silence(64))));
    EXPECT_EQ(Forms(), "PDT");
}

} // namespace
} // namespace codec
