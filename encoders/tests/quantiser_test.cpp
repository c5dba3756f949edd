#include "codec/even_sample_count.h"
#include "codec/level_trial.h"
#include "codec/segment_plan.h"
#include "codec/word_decoder.h"
#include "codec/word_forms.h"

#include <gtest/gtest.h>

namespace codec {
namespace {

TEST(WordForms, ExactWords)
{
    struct {
        uint16_t word, expected;
    } cases[] = {
        {PcmWord(0), 0x8200},          {PcmWord(32767), 0x83FF},     {PcmWord(-32768), 0x8000},
        {MarkedPcmWord(-64), 0xA1FF},  {EventWord(0, 5), 0xA205},     {EventWord(-32768, 15), 0xA00F},
        {TailWord(0), 0xC201},         {TailWord(-32768), 0xC001},    {PairWord(7, 16, 16), 0x7210},
        {PairWord(4, 31, 0), 0x43E0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.word, c.expected) << std::hex << c.expected;
    EXPECT_EQ(PredictorAfter(0x8200), 0);
    EXPECT_EQ(PredictorAfter(0x8000), -32768);
    EXPECT_EQ(PredictorAfter(0xC3FF), 32704);
}

TEST(LevelTrial, SilenceChoosesTheFinestLevelWithCode16)
{
    const std::vector<int16_t> silence(kPairSize, 0);
    const LevelTrial trial = TryLevels(silence.data(), 0);
    EXPECT_EQ(trial.level, 7); // every level is exact; the finest wins the tie
    EXPECT_EQ(trial.error, 0);
    EXPECT_EQ(trial.finalPredictor, 0);
    for (uint8_t code : trial.codes)
        EXPECT_EQ(code, 16);
}

TEST(LevelTrial, AStepOf15LevelStepsIsFollowedExactly)
{
    // Rising by 1920 = 15 x 128 a sample: level 4 follows exactly, finer ones fall behind.
    std::vector<int16_t> ramp;
    for (int m = 0; m < kPairSize; ++m)
        ramp.push_back(int16_t(-30720 + 1920 * (m + 1)));
    const LevelTrial trial = TryLevels(ramp.data(), -30720);
    EXPECT_EQ(trial.level, 4);
    EXPECT_EQ(trial.error, 0);
    EXPECT_EQ(trial.finalPredictor, 30720);
    EXPECT_EQ(trial.codes[0], 31);
}

TEST(LevelTrial, ReconstructionStaysInside16Bits)
{
    // From 31000 a full step of 2048 would pass 32767: the step is taken back.
    const std::vector<int16_t> top(kPairSize, 32752);
    const LevelTrial trial = TryLevels(top.data(), 31000);
    int p = 31000;
    for (uint8_t code : trial.codes) {
        p += (code - 16) * StepOf(trial.level);
        ASSERT_LE(p, 32767);
        ASSERT_GE(p, -32768);
    }
    EXPECT_EQ(p, trial.finalPredictor);
}

TEST(EvenSampleCount, RemovesTheSmoothestInnerSample)
{
    struct {
        std::vector<int16_t> in, out;
    } cases[] = {
        {{0, 16, 32, 32, 32}, {0, 16, 32, 32}},     // sample 3 lies on a flat stretch
        {{0, 0, 0}, {0, 0}},                         // equals: the first inner one
        {{7}, {}},                                   // a single sample goes
        {{1, 2}, {1, 2}},                            // even counts stay
    };
    for (auto& c : cases) {
        MakeSampleCountEven(c.in);
        EXPECT_EQ(c.in, c.out);
    }
}

TEST(SegmentPlan, OddRunsOfOrdinarySegmentsEndInPcm)
{
    SegmentPlan plan(9);
    plan.MarkPcm(0, 0);
    plan.MarkEvent(4, 3);
    // Specials 0, 4 and the tail 9: runs 1..3 (odd) and 5..8 (even).
    EXPECT_EQ(plan.MakeRunsEven(), std::vector<int>{3});
    EXPECT_TRUE(plan.IsPcm(3));
    EXPECT_TRUE(plan.IsOrdinary(1) && plan.IsOrdinary(2) && plan.IsOrdinary(5));

    // Ranges that overlap or touch become one, a range is clipped to the full
    // segments, and a mark inside a range stays marked.
    SegmentPlan ranges(20);
    ranges.MarkPcm(6, 8);
    ranges.MarkPcm(2, 3);
    ranges.MarkPcm(4, 5);
    ranges.MarkPcm(18, 40);
    ranges.MarkEvent(7, 9);
    ranges.MarkEvent(12, 1);
    // Specials 2..8, 12, 18..19 and the tail 20: runs 9..11 and 13..17 are odd.
    EXPECT_EQ(ranges.MakeRunsEven(), (std::vector<int>{11, 17}));
    EXPECT_TRUE(ranges.IsMarked(7) && !ranges.IsPcm(7) && ranges.EventCode(7) == 9);
    EXPECT_TRUE(ranges.IsPcm(2) && ranges.IsPcm(5) && ranges.IsPcm(8) && ranges.IsPcm(11) && ranges.IsPcm(19));
    EXPECT_TRUE(ranges.IsOrdinary(1) && ranges.IsOrdinary(9) && ranges.IsOrdinary(13));
    EXPECT_EQ(SegmentLayout(48).fullSegments, 2);
    EXPECT_EQ(SegmentLayout(48).tailSize, 16);
    EXPECT_EQ(SegmentLayout(53).fullSegments, 3);
    EXPECT_EQ(SegmentLayout(53).tailSize, 5);
}

TEST(WordDecoder, DecodesEveryBlockForm)
{
    std::vector<uint16_t> words(16, 0x8200);           // PCM silence
    words.push_back(0xA205);                            // event 5
    words.insert(words.end(), 15, 0xA1FF);
    words.push_back(PairWord(0, 17, 15));                // level 0: +2048, -2048
    words.insert(words.end(), 15, PairWord(0, 16, 16));
    words.insert(words.end(), {0xC201, 0xC000});        // tail: 0, then -32768 with the end mark
    words.insert(words.end(), 14, kTailFill);
    DecodedWave wave;
    ASSERT_TRUE(DecodeWords(words.data(), words.size(), wave));
    ASSERT_EQ(wave.samples.size(), 16u + 16 + 32 + 2);
    EXPECT_EQ(wave.eventCodes, std::vector<int16_t>{5});
    EXPECT_EQ(wave.samples[16], 0);
    EXPECT_EQ(wave.samples[17], -64);
    EXPECT_EQ(wave.samples[32], -64 + 2048);
    EXPECT_EQ(wave.samples[33], -64);
    EXPECT_EQ(wave.samples[64], 64); // a tail word keeps bit 0 set while the stream goes on
    EXPECT_EQ(wave.samples[65], -32768);
}

TEST(WordDecoder, RejectsUnknownFormsAndMissingEndMarks)
{
    const std::vector<uint16_t> cases[] = {
        std::vector<uint16_t>(16, 0x9000),                         // no such block form
        std::vector<uint16_t>(16, 0x8200),                         // ends without a tail
        std::vector<uint16_t>(8, 0x7210),                          // a pair cut short
        std::vector<uint16_t>{0xC201, 0xC201, 0x8200, 0xC200},    // a tail broken by another form
    };
    for (const auto& words : cases) {
        DecodedWave wave;
        EXPECT_FALSE(DecodeWords(words.data(), words.size(), wave));
        EXPECT_TRUE(wave.samples.empty());
    }
}

} // namespace
} // namespace codec
