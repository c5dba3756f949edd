// The cue-point variants: the front end with its .etb file, the event
// coder, the event unpacker and the coder's cue-point build.
#include "cue_points/cue_frames.h"
#include "cue_points/cue_point_front_end.h"
#include "cue_points/event_coder.h"
#include "cue_points/event_table_file.h"
#include "qxpcm/qxpcm_coder.h"
#include "qxpcm/qxpcm_decoding.h"
#include "qxpcm/qxpcm_encoding.h"

#include "platform/temporary_folder.h"
#include "recording_messages.h"
#include "wave_builder.h"

#include <gtest/gtest.h>
#include <sstream>

namespace vawen::test {
namespace {

// A mono wave of silent samples with labelled cues (identifier i + 1).
std::string CueWave(size_t count, const std::vector<std::pair<uint32_t, std::string>>& cues, uint16_t bits = 16,
                    uint16_t channels = 1)
{
    // `count` is the number of samples in each channel, so the data grow with `channels`. Silence
    // is 0 in 16-bit samples and 0x80 in unsigned 8-bit ones.
    std::string data = bits == 16 ? Data16(std::vector<int16_t>(count * channels, 0))
                                  : Chunk("data", std::string(count * channels, '\x80'));
    std::vector<CuePointAt> points;
    std::vector<std::pair<uint32_t, std::string>> labels;
    for (size_t i = 0; i < cues.size(); ++i) {
        points.push_back({uint32_t(i + 1), cues[i].first});
        labels.push_back({uint32_t(i + 1), cues[i].second});
    }
    std::string chunks = Fmt(channels, 8000, bits) + data;
    // Without cues the wave has no cue or label chunk at all, rather than empty ones.
    if (!cues.empty())
        chunks += Cues(points) + Labels(labels);
    return Riff(chunks);
}

// `count` raw words of one sample value; the default 128 is silence.
std::vector<uint16_t> Raw(size_t count, uint8_t sample = 128)
{
    return std::vector<uint16_t>(count, QxpcmRawWord(sample));
}

// The runs of words one after the other, filled with the end word to a
// multiple of 32.
std::vector<uint16_t> Stream(std::initializer_list<std::vector<uint16_t>> runs)
{
    std::vector<uint16_t> words;
    for (const auto& run : runs)
        words.insert(words.end(), run.begin(), run.end());
    AppendQxpcmEnd(words);
    return words;
}

// Reads the bytes as little-endian words; an odd byte at the end is left out.
std::vector<uint16_t> Words(const std::string& bytes)
{
    std::vector<uint16_t> words;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        words.push_back(ReadLe16(bytes, i));
    return words;
}

// Gives each test its own folder, console text and message list. Within one test FrontEnd
// overwrites the same w.wav, so files from an earlier case stay unless the test removes them, and
// the console text adds up over the cases.
class CuePoints : public ::testing::Test {
protected:
    CuePointResult FrontEnd(const std::string& wave)
    {
        folder.Write("w.wav", wave);
        return ConvertWaveWithCuePoints(Path("w.wav"), Path("w.OK"), console, messages);
    }
    std::string Path(const char* name) { return (folder / name).string(); }

    platform::TemporaryFolder folder;
    std::ostringstream console;
    RecordingMessages messages;
};

TEST(CueFrames, EventLabels)
{
    // The code is optional because "e0" is a valid label with code 0, which an empty answer must
    // be told apart from. Either case of the letter is taken, but nothing may follow the number.
    struct Case {
        const char* label;
        std::optional<int> code;
    } cases[] = {{"e3", 3}, {"E15", 15}, {"e0", 0}, {"e16", {}}, {"E", {}}, {"x3", {}}, {"e1a", {}}, {"e-1", {}}};
    for (const Case& c : cases)
        EXPECT_EQ(EventCueCode(c.label), c.code) << c.label;
}

TEST_F(CuePoints, EventTableFileOrdersAndSpreadsTheCues)
{
    // Frames have 32 samples and count from 1. Cues are placed by position, and one that falls in
    // a taken frame moves to the next: positions 10 and 20 both lie in frame 1, so e5 goes to
    // frame 2. With 64 samples there are two frames, so e2 can't move to frame 3 and stays in 2.
    // In the 8-bit case "loop" holds frame 1 without being listed, which pushes E7 to 2 and e0 to
    // 3.
    struct Case {
        const char* what;
        size_t samples;
        uint16_t bits;
        std::vector<std::pair<uint32_t, std::string>> cues;
        std::string etb;
    } cases[] = {
        {"two events in frame 1: the second moves on; e16 is no event", 100, 16,
         {{20, "e5"}, {50, "e16"}, {10, "e3"}}, "2\r\n1 3\r\n2 5\r\n"},
        {"a move past the last sample is taken back", 64, 16, {{40, "e1"}, {50, "e2"}}, "2\r\n2 1\r\n2 2\r\n"},
        {"8-bit data count a sample a byte; other cues push too", 100, 8,
         {{0, "loop"}, {5, "E7"}, {33, "e0"}}, "2\r\n2 7\r\n3 0\r\n"},
        {"no event cues", 100, 16, {{5, "start"}}, "0\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FrontEnd(CueWave(c.samples, c.cues, c.bits)), CuePointResult::Done) << c.what;
        EXPECT_EQ(folder.Read("w.etb"), c.etb) << c.what;
    }
}

TEST_F(CuePoints, FrontEndWritesTheSamplesAndTheReport)
{
    std::vector<int16_t> samples = {0, -32768, 32767};
    ASSERT_EQ(FrontEnd(Riff(Fmt(1, 8000, 16) + Data16(samples))), CuePointResult::Done);
    // The high byte of each sample, shifted to unsigned: 0 gives 0x80, -32768 gives 0x00 and 32767
    // gives 0xFF. The length 3 is passed because the text contains a zero byte.
    EXPECT_EQ(folder.Read("w.OK"), std::string("\x80\x00\xFF", 3));
    EXPECT_EQ(folder.Read("w.INF"), "\r\nWindow .WAV File : " + Path("w.wav") + "\r\nResult .OK  File : " +
                                        Path("w.OK") + "\r\nMono   Sound.\r\nSample Rate =  8000 Hz.\r\n"
                                        "Resoultion  = 16 bits per sample.\r\nData Len = 6 bytes.");
    EXPECT_EQ(folder.Read("w.etb"), "0\r\n");
}

TEST_F(CuePoints, FrontEndRefusals)
{
    struct Case {
        const char* what;
        std::string wave;
        std::string infTail; // empty: no report
    } cases[] = {
        {"stereo", CueWave(10, {}, 16, 2),
         "\r\nStereo Sound.\r\nSample Rate =  8000 Hz.\r\nResoultion  = 16 bits per sample.\r\n\r\n"
         "Error : Stereo Type can't be used in TM90000 series !"},
        {"three channels", CueWave(10, {}, 16, 3),
         "\r\nIllegal Sound !!.\r\nSample Rate =  8000 Hz.\r\nResoultion  = 16 bits per sample.\r\n\r\n"
         "Error : Illegal Type can't be used !"},
        {"24-bit", Riff(Fmt(1, 8000, 24) + Chunk("data", std::string(9, '\0'))), "\r\nData Len = 9 bytes."},
        {"not a wave", "RIFF", ""},
        {"a cue past the data", CueWave(10, {{11, "e1"}}), "\r\nData Len = 20 bytes."},
    };
    for (const Case& c : cases) {
        // Removes the report of the case before, so that the text read below can only come from
        // this run.
        std::filesystem::remove(folder / "w.INF");
        messages.boxes.clear();
        EXPECT_EQ(FrontEnd(c.wave), CuePointResult::Failed) << c.what;
        EXPECT_FALSE(std::filesystem::exists(folder / "w.OK")) << c.what;
        EXPECT_FALSE(std::filesystem::exists(folder / "w.etb")) << c.what;
        std::string inf = folder.Read("w.INF");
        // Compares the end of the report alone. The minimum keeps the start index from wrapping
        // below zero when the report is shorter than the expected tail.
        EXPECT_EQ(inf.substr(inf.size() - std::min(inf.size(), c.infTail.size())), c.infTail) << c.what;
        if (c.infTail.empty()) {
            EXPECT_EQ(messages.boxes, std::vector<std::string>{Path("w.wav") + "\nThis Wave File has some Wrong !! "});
        }
    }
    // The console text has gathered the notes of all cases, so these two are looked up after the
    // loop.
    EXPECT_NE(console.str().find(Path("w.wav") + " is not 8 or 16 bits per sample ..."), std::string::npos);
    EXPECT_NE(console.str().find(Path("w.wav") + " has cue point 1 at sample 11, past the end of its 10 samples ..."),
              std::string::npos);
}

TEST(EventTableFile, Reading)
{
    // An absent list means that the text was refused: a count larger than the lines that follow, a
    // negative count, a number that doesn't parse or one too large for an int. A count of 0 is a
    // valid, empty list. Lines with codes outside 1 to 15 are dropped without refusing the rest,
    // and both kinds of line end are read.
    struct Case {
        const char* text;
        std::optional<std::vector<std::pair<int, int>>> events;
    } cases[] = {
        {"2\r\n1 3\r\n2 5\r\n", {{{1, 3}, {2, 5}}}},
        {"4\n1 0\n2 16\n3 -1\n4 15", {{{4, 15}}}},
        {"0\n", {{}}},
        {"2\n1 3\n", {}},
        {"1\n1 x3\n", {}},
        {"-1\n", {}},
        {"", {}},
        {"1\n1 99999999999\n", {}},
    };
    for (const Case& c : cases) {
        auto events = ReadEventTableFile(c.text);
        // Stops at a mismatch, so the dereference further down is reached only when both lists are
        // present.
        ASSERT_EQ(events.has_value(), c.events.has_value()) << c.text;
        if (!events)
            continue;
        std::vector<std::pair<int, int>> pairs;
        for (const EventFrame& e : *events)
            pairs.push_back({e.frame, e.code});
        EXPECT_EQ(pairs, *c.events) << c.text;
    }
}

TEST(EventCoder, FramesAroundTheEvents)
{
    std::vector<uint8_t> silent64(64, 128);
    std::vector<uint8_t> silent100(100, 128);
    std::vector<uint8_t> silent200(200, 128);
    std::vector<uint16_t> block(32, (2 << 10) | (0x10 << 5) | 0x10); // 64 silent samples in mode 2
    // An event word, 0x0D00 plus the code, takes the first place in its frame of 32 words and
    // pushes the samples on by one, so none is lost. In the first case 100 samples and two event
    // words make 102 words: three frames of 32 and a rest of 6. The third case uses only one of
    // its two events, so its rest is 5.
    struct Case {
        const char* what;
        const std::vector<uint8_t>& samples;
        std::vector<EventFrame> events;
        std::vector<uint16_t> words;
    } cases[] = {
        {"events on frames 1 and 2, the last frame and the rest raw", silent100, {{1, 3}, {2, 5}},
         Stream({{0x0D03}, Raw(31), {0x0D05}, Raw(31), Raw(32), Raw(6)})},
        {"frames without events coded in pairs; the one before an event raw", silent200, {{3, 7}},
         Stream({block, {0x0D07}, Raw(31), block, Raw(32), Raw(9)})},
        {"a frame's first event counts", silent100, {{2, 1}, {2, 2}},
         Stream({Raw(32), {0x0D01}, Raw(31), Raw(32), Raw(5)})},
        // 64 events count four frames of which the samples fill two.
        {"events past the end never lead past the samples", silent64, std::vector<EventFrame>(64, {1000, 9}),
         Stream({block})},
        {"no events: the live coder", silent200, {}, EncodeQxpcm(silent200)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncodeQxpcmWithEvents(c.samples, c.events), c.words) << c.what;
}

TEST(EventUnpacker, AnEventWordRepeatsTheNextSample)
{
    // A raw word holds half the sample in its low bits: 0x0C40 gives 0x80. The other words carry
    // two five-bit fields, the upper one first, with 16 as silence and a step of 8, 4 or 2 for
    // modes 0, 1 and 2; field 5 in mode 2 gives 128 + (5 - 16) * 2 = 106. Nothing after the end
    // word is decoded.
    std::vector<uint16_t> words = {0x0C40, 0x0D03, 0x0C41, (2 << 10) | (0x10 << 5) | 0x05,
                                   (0x1F << 5) | 0x01, (1 << 10) | (0x0F << 5) | 0x10, kQxpcmEndWord, 0x0C01};
    EXPECT_EQ(DecodeQxpcm(words, QxpcmEventWords::Absent),
              (std::vector<uint8_t>{0x80, 0x06, 0x82, 128, 106, 248, 8, 124, 128}));
    // Read as an event, 0x0D03 gives the value of the sample after it, 0x82; read as a plain raw
    // word it gives 0x06.
    EXPECT_EQ(DecodeQxpcm(words, QxpcmEventWords::Marked),
              (std::vector<uint8_t>{0x80, 0x82, 0x82, 128, 106, 248, 8, 124, 128}));
    // An event word at the very end has no next sample to repeat and adds nothing.
    EXPECT_EQ(DecodeQxpcm({0x0C40, 0x0D0F}, QxpcmEventWords::Marked), (std::vector<uint8_t>{0x80}));
}

// Runs the whole coder in its cue-point build. Each call makes a new coder on the fixture's folder
// and writes to the same out.QX.
class CuePointBuild : public CuePoints {
protected:
    int Run(const char* source)
    {
        return CQxpcmCoder(folder.Path(), console, messages, QxpcmModuleBuild::CuePointEvents)
            .Run(Path(source), Path("out.QX"));
    }
};

TEST_F(CuePointBuild, AWavesEventTableMovesIntoItsReport)
{
    folder.Write("w.wav", CueWave(100, {{10, "e3"}, {20, "e5"}}));
    EXPECT_EQ(Run("w.wav"), 128);
    EXPECT_EQ(Words(folder.Read("out.QX")), Stream({{0x0D03}, Raw(31), {0x0D05}, Raw(31), Raw(32), Raw(6)}));
    std::string inf = folder.Read("w.INF");
    // The front end's table is added to the end of the report, and the .etb file made on the way
    // is then gone.
    EXPECT_EQ(inf.substr(inf.find("Data Len")), "Data Len = 200 bytes.\r\n\r\nEvent Mark Info:\r\n2\r\n1 3\r\n2 5\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "w.etb"));
}

TEST_F(CuePointBuild, OtherInputsUseATableBesideThem)
{
    folder.Write("a.OK", std::string(100, '\x80'));
    // With no a.etb beside it, the input must give the same words as the plain coder.
    EXPECT_EQ(Run("a.OK"), 0);
    EXPECT_EQ(Words(folder.Read("out.QX")), EncodeQxpcm(std::vector<uint8_t>(100, 128)));

    folder.Write("a.etb", "1\n2 7\n");
    EXPECT_EQ(Run("a.OK"), 0);
    EXPECT_EQ(Words(folder.Read("out.QX")), Stream({Raw(32), {0x0D07}, Raw(31), Raw(32), Raw(5)}));
    EXPECT_EQ(folder.Read("a.etb"), "1\n2 7\n"); // the user's table stays

    // The count promises three events but one line follows, so the table is refused. The earlier
    // out.QX is removed first, so its absence afterwards shows that the failed run wrote no
    // output.
    folder.Write("a.etb", "3\n2 7\n");
    std::filesystem::remove(folder / "out.QX");
    EXPECT_EQ(Run("a.OK"), -1);
    EXPECT_FALSE(std::filesystem::exists(folder / "out.QX"));
    EXPECT_EQ(folder.Read("error#XO.log"),
              "File:" + Path("a.OK") + "\r\nFailed to read the event table " + Path("a.etb") + " !\r\n");
}

} // namespace
} // namespace vawen::test
