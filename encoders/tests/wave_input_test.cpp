/*
 * Runs small waves, built in memory, through the header reader, the choice between wave and
 * headerless input, and the conversion to conditioned samples. The tests are mostly tables: each
 * row's bytes are opened as a stdio file, read with a fresh WaveInputInfo, and compared by return
 * code, printed text and sample count. The header or opening call has to come before the samples
 * are read, since it fills in the info that ReadConditionedSamples works from.
 */
#include "codec/mu_law.h"
#include "codec/wave_input.h"
#include "test_waves.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace codec {
namespace {

using namespace encoders_test;

struct Opened {
    // Declared before the file so that it is destroyed after it: the stream is closed while its
    // buffer still exists.
    std::string bytes; // fmemopen works on this buffer
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{nullptr, std::fclose};
    explicit Opened(std::string b) : bytes(std::move(b)) { file.reset(fmemopen(bytes.data(), bytes.size(), "rb")); }
};

struct HeaderCase {
    const char* what;
    std::string bytes;
    // 1 is success; 12 to 17 each stand for a kind of refusal.
    int code;
    const char* printed;
    // Compared only when the code is 1.
    int sampleCount;
};

TEST(WaveInput, HeaderCasesGiveTheirCodeAndText)
{
    const std::string threeSamples = SampleBytes({1, 2, 3});
    // The rows also pin down the order of the checks: 32-bit floating point gives 15 for its
    // format, not 17 for its width. A data chunk that claims 1000 bytes but holds six counts as
    // three samples, while a LIST chunk running past the end means that no data chunk is found.
    const HeaderCase cases[] = {
        {"16-bit mono", Wave16({1, 2, 3}), 1, "", 3},
        {"8-bit mono", Riff(FmtChunk(1, 1, 8) + Chunk("data", "abcde")), 1, "", 5},
        {"mu-law", Riff(FmtChunk(7, 1, 8) + Chunk("data", "ab")), 1, "", 2},
        {"not RIFF", "RIFX" + Wave16({1}).substr(4), 12, "x.wav is not in RIFF format\n", 0},
        {"not WAVE", "RIFF" + Le32(4) + "AVI ", 13, "x.wav is not in WAVE sound file\n", 0},
        {"no fmt chunk", Riff(Chunk("data", threeSamples)), 14, "Format chunk not found.\n", 0},
        {"no data chunk", Riff(FmtChunk(1, 1, 16)), 14, "Format chunk not found.\n", 0},
        {"fmt chunk too short", Riff(Chunk("fmt ", std::string(14, '\1')) + Chunk("data", threeSamples)), 14,
         "Format chunk not found.\n", 0},
        {"chunk larger than the file", Riff(FmtChunk(1, 1, 16) + "LIST" + Le32(1000) + "xx"), 14,
         "Format chunk not found.\n", 0},
        {"floating point", Riff(FmtChunk(3, 1, 32) + Chunk("data", threeSamples)), 15,
         "Only PCM and Mu-Law PCM data supported\n", 0},
        {"stereo", Riff(FmtChunk(1, 2, 16) + Chunk("data", threeSamples)), 16, "Only Mono data supported\n", 0},
        {"24-bit", Riff(FmtChunk(1, 1, 24) + Chunk("data", threeSamples)), 17,
         "Only 16-bit and 8-bit (mu-law) data supported\n", 0},
        {"LIST chunk before data", Riff(FmtChunk(1, 1, 16) + Chunk("LIST", "INFOabcd") + Chunk("data", threeSamples)),
         1, "", 3},
        {"odd chunk with its pad byte before fmt", Riff(Chunk("junk", "abc") + FmtChunk(1, 1, 16) +
                                                        Chunk("data", threeSamples)), 1, "", 3},
        {"18-byte fmt chunk", Riff(FmtChunk(1, 1, 16, Le16(0)) + Chunk("data", threeSamples)), 1, "", 3},
        {"data cut short", Riff(FmtChunk(1, 1, 16)) + "data" + Le32(1000) + threeSamples, 1, "", 3},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.what);
        Opened in(c.bytes);
        WaveInputInfo info;
        // The messages name the input by this field.
        info.name = "x.wav";
        testing::internal::CaptureStdout();
        EXPECT_EQ(ReadWaveHeader(info, in.file.get()), c.code);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
        if (c.code == 1) {
            EXPECT_EQ(info.sampleCount, c.sampleCount);
        }
    }
}

// A RIFF wave is read through its header under any name, and so is any
// file whose name says it is a wave; the others are headerless samples.
TEST(WaveInput, ContentAndNameDecideBetweenTheHeaderAndHeaderlessSamples)
{
    // 81 characters in all: the first 80 end in ".wa", so the name does not count as a wave's and
    // the bytes are read as headerless samples.
    const std::string beyond80 = std::string(77, 'a') + ".wav";
    struct {
        const char* what;
        // Decides how the input is read, but is not what the messages print: the TAKE.WAV row
        // still expects "x.wav". Case does not matter, and ".wave" counts as a wave name too.
        std::string fileName;
        std::string bytes;
        int code;
        // Compared on failure as well. It is true with code 14, where a RIFF wave was recognised
        // but lacks its format, and false with 12 and 13.
        bool hasHeader;
        // Two bytes make a sample when there is no header, so the 12 bytes of the AVI row give six
        // and a lone last byte is dropped.
        int sampleCount;
        const char* printed;
    } cases[] = {
        {"RIFF wave", "x.wav", Wave16({1, 2, 3}), 1, true, 3, ""},
        {"RIFF wave of another name", "x.pcm", Wave16({1, 2, 3}), 1, true, 3, ""},
        {"dotted wave name", "A.B.Wav", Wave16({1, 2, 3}), 1, true, 3, ""},
        {"headerless samples", "x.raw", SampleBytes({1, 2, 3}), 1, false, 3, ""},
        {"an odd byte at the end is no sample", "x", SampleBytes({1, 2}) + "x", 1, false, 2, ""},
        {"RIFF of another kind", "x.avi", "RIFF" + Le32(4) + "AVI ", 1, false, 6, ""},
        {"empty", "x.raw", "", 1, false, 0, ""},
        {"RIFF wave without its format", "x.raw", Riff(Chunk("data", SampleBytes({1}))), 14, true, 0,
         "Format chunk not found.\n"},
        {"wave name, not RIFF", "TAKE.WAV", "RIFX" + Wave16({1}).substr(4), 12, false, 0,
         "x.wav is not in RIFF format\n"},
        {"wave name, headerless samples", "x.wave", SampleBytes({1, 2, 3}), 12, false, 0,
         "x.wav is not in RIFF format\n"},
        {"wave name, RIFF of another kind", "x.wav", "RIFF" + Le32(4) + "AVI ", 13, false, 0,
         "x.wav is not in WAVE sound file\n"},
        {"\".wav\" past the 80th character", beyond80, SampleBytes({1, 2, 3}), 1, false, 3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Opened in(c.bytes);
        WaveInputInfo info;
        info.name = "x.wav";
        testing::internal::CaptureStdout();
        EXPECT_EQ(OpenVoiceInput(info, in.file.get(), c.fileName), c.code);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
        EXPECT_EQ(info.hasHeader, c.hasHeader);
        if (c.code == 1) {
            EXPECT_EQ(info.sampleCount, c.sampleCount);
        }
    }
    // Headerless samples are read from the first byte, as 16-bit samples.
    Opened raw(SampleBytes({-9, 100, 32767}));
    WaveInputInfo info;
    ASSERT_EQ(OpenVoiceInput(info, raw.file.get(), "x.raw"), 1);
    // Rounded to the nearest multiple of 16: -9 goes to -16 and 100 to 96. 32767 would round to
    // 32768, which does not fit, so it becomes 32752.
    EXPECT_EQ(ReadConditionedSamples(info, raw.file.get()), (std::vector<int16_t>{-16, 96, 32752}));
}

TEST(WaveInput, FileNameOfAPath)
{
    // Backslash and slash both end a folder, whatever the platform.
    EXPECT_EQ(FileNameOf("C:\\VOICE\\HELLO.WAV"), "HELLO.WAV");
    EXPECT_EQ(FileNameOf("/tmp/a.b/Tone.wav"), "Tone.wav");
    EXPECT_EQ(FileNameOf("Tone.wav"), "Tone.wav");
    EXPECT_EQ(FileNameOf("dir/"), "");
}

TEST(WaveInput, SamplesAreConditionedFromEachFormat)
{
    // The 8-bit bytes are given as character lists because a plain literal would end at its first
    // zero byte. Offset binary is (byte - 128) * 256, so 0xFF gives 32512. Mu-law values are
    // rounded after the table: 32124 becomes 32128.
    struct {
        const char* what;
        std::string bytes;
        std::vector<int16_t> samples;
    } cases[] = {
        {"16-bit: rounded, low four bits clear, clamped",
         Wave16({-32768, -9, 7, 8, 32767}), {-32768, -16, 0, 16, 32752}},
        {"8-bit offset binary", Riff(FmtChunk(1, 1, 8) + Chunk("data", std::string{'\0', '\x80', '\xFF'})),
         {-32768, 0, 32512}},
        {"mu-law through the G.711 table", Riff(FmtChunk(7, 1, 8) + Chunk("data", std::string{'\xFF', '\0', '\x80'})),
         {0, -32128, 32128}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Opened in(c.bytes);
        WaveInputInfo info;
        // A failed assertion ends the whole test, not just this row.
        ASSERT_EQ(ReadWaveHeader(info, in.file.get()), 1);
        EXPECT_EQ(ReadConditionedSamples(info, in.file.get()), c.samples);
    }
}

TEST(WaveInput, MuLawTable)
{
    // Mu-law has two zeros, one for each sign.
    EXPECT_EQ(MuLawToLinear(0xFF), 0);
    EXPECT_EQ(MuLawToLinear(0x7F), 0);
    // The bits are stored inverted, so 0x00 stands for the negative sign, segment 7 and step 15:
    // (15 * 8 + 132) * 128 - 132 = 32124.
    EXPECT_EQ(MuLawToLinear(0x00), -32124);
    EXPECT_EQ(MuLawToLinear(0x80), 32124);
    EXPECT_EQ(MuLawToLinear(0xF0), 120);  // smallest segment: steps of 8
    EXPECT_EQ(MuLawToLinear(0x70), -120);
}

} // namespace
} // namespace codec
