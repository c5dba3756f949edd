/*
 * Encodes short made-up waves and recorded fixtures through CDpcmEncoder and checks the words,
 * block forms, warnings, error codes and decoded sound. Encode() writes the wave to a temporary
 * folder and runs EncProcess; Words() and Forms() then read the result. One encoder serves all the
 * cases of a loop, so marks and ranges added for one case have to be dropped before the next, by
 * ReleaseResource or by a failed encoding.
 */
#include "encoder_fixture.h"

#include "codec/word_forms.h"

namespace codec {
namespace {

using namespace encoders_test;

using DpcmEncoder = EncoderTest;

// Bit 0 of a tail word stays set while the tail goes on and is clear in its last word, hence 15
// words 0xC201 and one 0xC200.
const std::vector<uint16_t> kSilentTail = Repeat(0xC201, 15) + Repeat(0xC200, 1);

// 16 samples at -30720, a pair rising 1920 a sample (best level 4), 16 silent.
std::vector<int16_t> LevelFourPair()
{
    std::vector<int16_t> samples(16, -30720);
    // The last step reaches -30720 + 1920 * 32 = 30720, still inside 16 bits. Level 4 steps by
    // 128, so 1920 is 15 steps up, code 31.
    for (int m = 0; m < 32; ++m)
        samples.push_back(int16_t(-30720 + 1920 * (m + 1)));
    samples.resize(64, 0);
    return samples;
}

TEST_F(DpcmEncoder, FortyEightSilentSamplesGivePcmThenTheTail)
{
    encoder.SetIntegerQbit(5);
    ASSERT_TRUE(Encode(Wave16(Silence(48))));
    EXPECT_EQ(encoder.ErrorCode(), 0);
    EXPECT_EQ(encoder.SampleCount(), 48);
    EXPECT_EQ(Words(), Repeat(0x8200, 32) + kSilentTail);
    EXPECT_TRUE(encoder.Warnings().empty());
}

// The tail takes the last 1 to 16 samples, and a pair packs two segments into 16 words. Of 53
// samples one is removed; 52 give three full segments and a tail of 4: a PCM block, a pair, 3 + 1
// tail words and 12 fill words that complete the block.
TEST_F(DpcmEncoder, SampleCountsDecideSegmentsAndTail)
{
    struct {
        size_t samples;
        std::vector<uint16_t> words;
    } cases[] = {
        {33, Repeat(0x8200, 16) + kSilentTail},                             // one inner sample removed
        {53, Repeat(0x8200, 16) + Repeat(0x7210, 16) + Repeat(0xC201, 3) + Repeat(0xC200, 1) + Repeat(kTailFill, 12)},
        {64, Repeat(0x8200, 16) + Repeat(0x7210, 16) + kSilentTail},       // silence: level 7, code 16
        {80, Repeat(0x8200, 16) + Repeat(0x7210, 16) + Repeat(0x8200, 16) + kSilentTail}, // odd run ends in PCM
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.samples);
        ASSERT_TRUE(Encode(Wave16(Silence(c.samples))));
        EXPECT_EQ(Words(), c.words);
    }
    EXPECT_FALSE(Encode(Wave16(Silence(31))));
    EXPECT_EQ(encoder.ErrorCode(), DPCM_ERROR_TOO_FEW_SAMPLES);
    EXPECT_EQ(encoder.Words(), nullptr);
}

// Word 16 follows the opening PCM block, so it shows the form the pair took. 4 and 11 lie outside
// 5 to 10 and act like 5. At 10 the first sample, -28800, is stored as PCM word 0x803E instead of
// pair word 0x43FF.
TEST_F(DpcmEncoder, QbitTurnsCoarsePairsIntoPcm)
{
    const std::vector<int16_t> samples = LevelFourPair();
    struct {
        int qbit;
        uint16_t firstPairWord;
    } cases[] = {{4, PairWord(4, 31, 31)}, {5, PairWord(4, 31, 31)}, {9, PairWord(4, 31, 31)},
                 {10, PcmWord(samples[16])}, {11, PairWord(4, 31, 31)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.qbit);
        encoder.SetIntegerQbit(c.qbit);
        ASSERT_TRUE(Encode(Wave16(samples)));
        EXPECT_EQ(Words()[16], c.firstPairWord);
    }
}

// The pair spans samples 16 to 47, and a range counts for it only when it contains sample 16. The
// pair then becomes two PCM blocks, which turns PDT into PPPT.
TEST_F(DpcmEncoder, FinestRangesCodeThePairsThatStartInThemAsQbit10)
{
    const std::vector<int16_t> samples = LevelFourPair();
    struct {
        PcmSegment range;
        const char* forms;
    } cases[] = {
        {{16, 16}, "PPPT"}, // the pair's first segment
        {{0, 20}, "PPPT"},  // from the first segment on, over the pair's start
        {{40, 44}, "PDT"},  // only its second segment: the pair starts outside
        {{48, 60}, "PDT"},  // begins at the tail: nothing to code finer
    };
    for (const auto& c : cases) {
        encoder.SetIntegerQbit(5);
        encoder.AddFinestRanges(&c.range, 1);
        ASSERT_TRUE(Encode(Wave16(samples)));
        EXPECT_EQ(Forms(), c.forms) << c.range.begin;
        encoder.ReleaseResource();
    }
}

// A range may not end before it begins, and must begin from 0 to 48, where the tail of 64 samples
// starts: 48 passes in the test above, 49 fails here. PCM ranges answer 5 and 6, finest ranges 9
// and 10.
TEST_F(DpcmEncoder, BadRangesFailAndLeaveNothingForTheNextEncoding)
{
    struct {
        bool finest;
        PcmSegment range;
        int error;
    } cases[] = {
        {false, {10, 5}, 5}, {false, {-1, 5}, 6}, {false, {49, 60}, 6},
        {true, {10, 5}, 9},  {true, {-1, 5}, 10}, {true, {49, 60}, 10},
    };
    const std::string wave = Wave16(Silence(64));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // Left over, this mark would show as an M in the second block.
        const EventMark mark{16, 3, 0};
        encoder.AddMarks(&mark, 1);
        (encoder.*(c.finest ? &CDpcmEncoder::AddFinestRanges : &CDpcmEncoder::AddPcmRanges))(&c.range, 1);
        EXPECT_FALSE(Encode(wave));
        EXPECT_EQ(encoder.ErrorCode(), c.error);
        ASSERT_TRUE(Encode(wave)); // neither the range nor the mark is left over
        EXPECT_EQ(Forms(), "PDT");
    }
}

TEST_F(DpcmEncoder, OverlappingPcmRangesAreAllKept)
{
    std::vector<int16_t> sine;
    for (int i = 0; i < 160; ++i)
        sine.push_back(int16_t(16000 * std::sin(i * 0.7)));
    // The second range lies inside the first and must not shorten it: ending at 47 instead of 95
    // would give PPPDDDT.
    const PcmSegment ranges[] = {{16, 95}, {32, 47}};
    encoder.AddPcmRanges(ranges, 2);
    ASSERT_TRUE(Encode(Wave16(sine)));
    EXPECT_EQ(Forms(), "PPPPPPDPT"); // segments 1 to 5, and 8 to keep the run before the tail even
}

// A negative position moves to the segment at 16, not to the first one, and a position past the
// full segments moves to the last of them, at 32. A segment holds one mark: 3 and 10 share the
// first, so the later one only gives a warning. Codes come back in order of position, not in the
// order added.
TEST_F(DpcmEncoder, MarksAreLimitedPlacedAndPrinted)
{
    struct {
        std::vector<EventMark> marks;
        const char* forms;
        std::vector<int16_t> codes;
        const char* printed;
        std::vector<std::string> warnings;
    } cases[] = {
        {{{-5, 20, 0}}, "PMPT", {15}, "Cnt == 16\n", {}},
        {{{1000, 2, 0}}, "PPMT", {2}, "Cnt == 32\n", {}},
        {{{3, 7, 0}, {10, 9, 0}}, "MDT", {7}, "Cnt == 0\n",
         {"Warning:: The mark should keep away beyond 16 samples with others.(e9 not encoded at 10 th sample)\n"}},
        {{{40, 1, 0}, {17, 4, 0}}, "PMMT", {4, 1}, "Cnt == 16\nCnt == 32\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.forms);
        encoder.AddMarks(c.marks.data(), int(c.marks.size()));
        ASSERT_TRUE(Encode(Wave16(Silence(64))));
        EXPECT_EQ(Forms(), c.forms);
        EXPECT_EQ(printed, c.printed);
        EXPECT_EQ(encoder.Warnings(), c.warnings);
        ASSERT_TRUE(encoder.DecProcess());
        int16_t* copy = encoder.CopyDecodedEvents();
        EXPECT_EQ(std::vector<int16_t>(copy, copy + encoder.DecodedEventCount()), c.codes);
        encoder.ReleaseResource();
    }
    const EventMark mark{-5, 20, 0};
    encoder.AddMarks(&mark, 1);
    ASSERT_TRUE(Encode(Wave16(Silence(64))));
    // The event word carries the code in its low four bits, 0xA20F here, which is why 20 is cut to
    // 15.
    EXPECT_EQ(Words()[16], EventWord(0, 15));
    EXPECT_EQ(Words()[17], MarkedPcmWord(0));
}

// The limits are not symmetric: 48 already warns while -80 does not, so one threshold on the
// absolute value would break this.
TEST_F(DpcmEncoder, WarnsWhenTheWaveDoesNotEndInSilence)
{
    const char* kText = "Warning:: does not end with silence, it will cause leakage current. Please modify wave "
                        "source with silence ending\n";
    for (const auto& [last, warns] : {std::pair{48, true}, {16, false}, {-96, true}, {-80, false}}) {
        std::vector<int16_t> samples = Silence(48);
        samples.back() = int16_t(last);
        ASSERT_TRUE(Encode(Wave16(samples)));
        EXPECT_EQ(encoder.Warnings(), warns ? std::vector<std::string>{kText} : std::vector<std::string>{}) << last;
    }
}

// Even level 0, with steps of 2048, climbs at most 15 * 2048 = 30720 a sample, far less than the
// 65535 jumped here. The flag must clear with the next encoding.
TEST_F(DpcmEncoder, FlagsStepsOverRange)
{
    std::vector<int16_t> jumping;
    for (int i = 0; i < 64; ++i)
        jumping.push_back(i % 2 ? 32767 : -32768);
    ASSERT_TRUE(Encode(Wave16(jumping)));
    EXPECT_TRUE(encoder.OverRange());
    ASSERT_TRUE(Encode(Wave16(Silence(64))));
    EXPECT_FALSE(encoder.OverRange());
}

TEST_F(DpcmEncoder, DecodedSoundIsCloseToTheOriginal)
{
    struct {
        const char* fixture;
        int qbit;
        double leastSnr;
    } cases[] = {{"sine_1k_8k.wav", 5, 30}, {"speech_8k.wav", 5, 24}, {"speech_8k.wav", 10, 0}};
    // Filled by the speech row at qbit 5, so that row has to stay ahead of the one at 10, whose
    // own limit of 0 is only a floor.
    double speechAt5 = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " at " + std::to_string(c.qbit));
        std::vector<int16_t> original = FixtureSamples(c.fixture);
        original.resize(original.size() / 2 * 2); // so that no sample is taken out
        encoder.SetIntegerQbit(c.qbit);
        ASSERT_TRUE(Encode(Wave16(original)));
        ASSERT_TRUE(encoder.DecProcess());
        ASSERT_EQ(encoder.SampleCount(), int(original.size()));
        const double snr = SignalToNoise(original, encoder.DecodedSamples(), original.size());
        EXPECT_GE(snr, c.leastSnr);
        if (c.qbit == 5 && std::string(c.fixture) == "speech_8k.wav")
            speechAt5 = snr;
        if (c.qbit == 10) {
            EXPECT_GT(snr, speechAt5 + 1);
        }
    }
}

TEST_F(DpcmEncoder, DecodingNeedsAnEncoding)
{
    EXPECT_FALSE(encoder.DecProcess());
    EXPECT_EQ(encoder.DecodedSamples(), nullptr);
    EXPECT_EQ(encoder.CopyDecodedEvents(), nullptr);
}

// The last four characters are cut whatever they are and ".wav" is added: HELLO.WAVE loses "WAVE"
// but keeps its dot, and "ab" is too short to leave anything.
TEST_F(DpcmEncoder, ReaderNameIsTheFileNameWithWav)
{
    struct {
        const char* path;
        const char* name;
    } cases[] = {{"C:\\VOICE\\HELLO.WAV", "HELLO.wav"}, {"/voice/hello.wav", "hello.wav"},
                 {"HELLO.WAVE", "HELLO..wav"}, {"ab", ".wav"}};
    for (const auto& c : cases) {
        encoder.SetWaveFilePath(c.path);
        EXPECT_EQ(encoder.ReaderName(), c.name);
    }
}

} // namespace
} // namespace codec
