/*
 * Checks reading and writing of wave files against bytes laid out by hand. The reading tests pass
 * whole file images through one helper that opens them from disk and returns the result, cue list
 * and data size for comparison. The writing test goes the other way: it makes a file, compares
 * every byte, then opens it with a second object so that the values read back can't be left over
 * from the writer.
 */
#include "wave/wave_file.h"

#include "platform/temporary_folder.h"
#include "wave_builder.h"

#include <gtest/gtest.h>

namespace vawen::test {
namespace {

struct Opened {
    int result;
    std::vector<std::pair<int32_t, std::string>> cues;
    uint32_t dataSize;
};

// The folder and the wave object end with this function, so the cues are gathered into the
// returned value first.
Opened OpenBytes(const std::string& bytes)
{
    platform::TemporaryFolder folder;
    auto path = folder.Write("t.wav", bytes);
    CWaveFile wave;
    // Braced initialisers run left to right, so Open has finished before GetDataSize is asked.
    // Passing both as ordinary function arguments would not guarantee that order.
    Opened opened{wave.Open(path.c_str()), {}, wave.GetDataSize()};
    for (size_t i = 0; i < wave.GetCueCount(); ++i)
        opened.cues.push_back({wave.GetCuePosition(i), wave.GetCueLabel(i)});
    return opened;
}

using CueList = std::vector<std::pair<int32_t, std::string>>;

// A wave needs a PCM format and data that is neither empty nor shorter than its stored size. Chunk
// order is free, and the inner chunk of the leading LIST may claim 3 bytes where 2 remain without
// stopping the file from opening.
TEST(WaveFile, OpensPcmAndRefusesWhatIsNot)
{
    std::string data = Data16({1, 2, 3});
    struct Case {
        const char* what;
        std::string bytes;
        int result;
    } cases[] = {
        {"18-byte fmt", Riff(Fmt(1, 8000, 16) + data), 1},
        {"16-byte fmt", Riff(Fmt(1, 8000, 16, 1, false) + data), 1},
        {"LIST before fmt and data", Riff(Chunk("LIST", "INFOISFT" + Le32(3) + "ab") + Fmt(1, 8000, 16) + data), 1},
        {"float format", Riff(Fmt(1, 8000, 32, 3) + data), 0},
        {"empty data", Riff(Fmt(1, 8000, 16) + Chunk("data", "")), 0},
        {"data cut short", Riff(Fmt(1, 8000, 16) + "data" + Le32(100) + "abcd"), 0},
        {"no fmt", Riff(data), 0},
        {"not WAVE", Riff(Fmt(1, 8000, 16) + data, "AVI "), 0},
        {"not RIFF", std::string("RIFX") + Le32(4) + "WAVE", 0},
        {"too short", "RIFF", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OpenBytes(c.bytes).result, c.result) << c.what;
    EXPECT_EQ(OpenBytes(cases[0].bytes).dataSize, 6u);
}

// Labels pair by cue identifier first and by position only when no identifier matches: 7 and 8
// match none of 1, 2 and 3, so they go to the first two cues. With either half missing the cue
// list is empty, yet the file still opens.
TEST(WaveFile, PairsLabelsWithCuePoints)
{
    std::string head = Fmt(1, 8000, 16);
    std::string data = Data16(std::vector<int16_t>(600, 0));
    std::string threeCues = Cues({{1, 10}, {2, 20}, {3, 30}});
    struct Case {
        const char* what;
        std::string bytes;
        CueList cues;
    } cases[] = {
        {"by identifier, labels in another order", Riff(head + data + threeCues + Labels({{3, "C"}, {1, "A"}, {2, "B"}})),
         {{10, "A"}, {20, "B"}, {30, "C"}}},
        {"by order when no identifier matches; a missing label is empty",
         Riff(head + data + threeCues + Labels({{7, "E1"}, {8, "E2"}})), {{10, "E1"}, {20, "E2"}, {30, ""}}},
        {"cue and labels before the data", Riff(head + threeCues + Labels({{1, "x"}, {2, "y"}, {3, "z"}}) + data),
         {{10, "x"}, {20, "y"}, {30, "z"}}},
        {"cue points without an adtl list", Riff(head + data + threeCues), {}},
        {"labels without cue points", Riff(head + data + Labels({{1, "A"}})), {}},
        {"a count beyond the chunk is cut to the points there",
         Riff(head + data + Chunk("cue ", Le32(1000) + Le32(1) + Le32(10) + "data" + Le32(0) + Le32(0) + Le32(10)) +
              Labels({{1, "only"}})),
         {{10, "only"}}},
        {"an odd-sized label is padded and the walk goes on",
         Riff(head + data + Cues({{1, 5}, {2, 6}}) + Labels({{1, "odd"}, {2, "even"}})), {{5, "odd"}, {6, "even"}}},
    };
    for (const Case& c : cases) {
        Opened opened = OpenBytes(c.bytes);
        EXPECT_EQ(opened.result, 1) << c.what;
        EXPECT_EQ(opened.cues, c.cues) << c.what;
    }
}

TEST(WaveFile, WriteMakesAWaveThatOpensWithItsFormatAndData)
{
    platform::TemporaryFolder folder;
    const std::string samples = "abc"; // an odd size: the data chunk gets its pad byte
    WaveFormat format{1, 1, 8000, 8000, 1, 8, 2};
    CWaveFile writer;
    const std::string path = (folder / "made.wav").string();
    ASSERT_EQ(writer.Write(path.c_str(), format, reinterpret_cast<const uint8_t*>(samples.data()), 3), 1);
    // The 20-byte format chunk is the 16 basic bytes, the 2-byte extra size and 2 zero bytes for
    // that extra. The RIFF size is 4 + 28 + 12 = 44 and counts the pad byte, while the data chunk
    // still says 3.
    EXPECT_EQ(folder.Read("made.wav"), "RIFF" + Le32(4 + 8 + 20 + 8 + 4) + "WAVE" + "fmt " + Le32(20) + Le16(1) +
                                           Le16(1) + Le32(8000) + Le32(8000) + Le16(1) + Le16(8) + Le16(2) +
                                           std::string(2, '\0') + "data" + Le32(3) + "abc" + std::string(1, '\0'));

    CWaveFile reader;
    ASSERT_EQ(reader.Open(path.c_str()), 1);
    EXPECT_EQ(std::make_tuple(reader.GetChannels(), reader.GetSampleRate(), reader.GetBitsPerSample()),
              std::make_tuple(uint16_t(1), uint32_t(8000), uint16_t(8)));
    ASSERT_EQ(reader.GetDataSize(), 3u);

    // SaveData writes the samples alone.
    const std::string raw = (folder / "samples.raw").string();
    ASSERT_EQ(reader.SaveData(raw.c_str()), 1);
    EXPECT_EQ(folder.Read("samples.raw"), "abc");

    // A file that cannot be made answers 0 and leaves nothing behind.
    const std::string nowhere = (folder / "missing" / "x.wav").string();
    EXPECT_EQ(writer.Write(nowhere.c_str(), format, reinterpret_cast<const uint8_t*>(samples.data()), 3), 0);
    EXPECT_EQ(reader.SaveData(nowhere.c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

} // namespace
} // namespace vawen::test
