/*
 * Checks how voices become coded words, from single samples in memory to whole files on disk. The
 * encoder and quantiser tests compare words and codes directly. The front-end and coder tests
 * write wave, raw or scrambled input into a temporary folder, convert it, and compare the voice,
 * tables, console text and log that result. Cases within a test may reuse one file name, so their
 * order and what they leave behind matter.
 */
#include "qxpcm/event_timing_tables.h"
#include "qxpcm/qxpcm_coder.h"
#include "qxpcm/qxpcm_encoding.h"
#include "qxpcm/scrambled_voice.h"
#include "qxpcm/voice_file_paths.h"
#include "qxpcm/wave_to_ok.h"

#include "files/little_endian.h"
#include "platform/temporary_folder.h"
#include "recording_messages.h"
#include "wave_builder.h"

#include <gtest/gtest.h>
#include <sstream>

namespace vawen::test {
namespace {

std::vector<uint16_t> Words(const std::string& bytes)
{
    std::vector<uint16_t> words;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        words.push_back(ReadLe16(bytes, i));
    return words;
}

// A raw word carries one sample and a block word two. The end word follows the voice and the total
// is filled to a multiple of 32, so 10 samples take 10 raw words and 22 end words.
TEST(QxpcmEncoding, ShortInputsQuietStartsAndBlocks)
{
    std::vector<uint16_t> ten = EncodeQxpcm(std::vector<uint8_t>(10, 200));
    ASSERT_EQ(ten.size(), 32u);
    // A raw word is 0x0C00 plus half the sample: 200 / 2 = 0x64.
    EXPECT_EQ(ten[0], 0x0C64);
    EXPECT_EQ(ten[9], 0x0C64);
    for (size_t i = 10; i < 32; ++i)
        EXPECT_EQ(ten[i], kQxpcmEndWord);

    // Silence: every error is 0, so each block takes the last mode, 2.
    std::vector<uint16_t> silent = EncodeQxpcm(std::vector<uint8_t>(1000, 128));
    // A block packs 64 samples into 32 words, so 1000 samples make 15 blocks (480 words) and 40
    // raw words. With one end word that is 521, filled to 544 = 17 * 32.
    ASSERT_EQ(silent.size(), 544u);
    // The mode sits from bit 10 up, above two 5-bit codes. In mode 2 the code for 128 is (128 -
    // 96) / 2 = 0x10.
    EXPECT_EQ(silent[0], (2 << 10) | (0x10 << 5) | 0x10);
    EXPECT_EQ(silent[479], silent[0]);
    EXPECT_EQ(silent[480], QxpcmRawWord(128));
    EXPECT_EQ(silent[519], QxpcmRawWord(128));
    EXPECT_EQ(silent[520], kQxpcmEndWord);

    std::vector<uint8_t> quiet(200, 128);
    quiet[0] = 0;
    std::vector<uint16_t> words = EncodeQxpcm(quiet);
    EXPECT_EQ(words[0], 0x0C00);
    EXPECT_EQ(words[31], QxpcmRawWord(128));
    EXPECT_EQ(words[32] >> 10, 2); // the first block follows the 32 raw words
    // After the raw start 168 samples remain, 2 * 64 + 40, so 32 + 64 + 40 + 1 = 137 words are
    // filled to 160.
    EXPECT_EQ(words.size(), 160u); // 32 raw + 2 blocks + 40 raw + end, filled
}

// A reconstruction is a base plus code times step: 0 and 8 in mode 0, 64 and 4 in mode 1, 96 and 2
// in mode 2. Sample 100 in mode 1 gives (100 - 64) / 4 = 9. Samples outside the range clamp, so
// 255 in mode 2 comes back as 96 + 31 * 2 = 158.
TEST(QxpcmEncoding, Quantisers)
{
    struct Case {
        int mode;
        uint8_t sample;
        uint8_t code;
        uint8_t reconstruction;
    } cases[] = {
        {0, 255, 31, 248}, {1, 255, 0x1F, 188}, {2, 255, 0x1F, 158}, {0, 0, 0, 0},
        {1, 10, 0, 64},    {1, 100, 0x09, 100}, {2, 10, 0, 96},      {2, 130, 0x11, 130},
    };
    for (const Case& c : cases) {
        QxpcmQuantised q = QuantiseQxpcm(c.mode, c.sample);
        EXPECT_EQ(q.code, c.code) << c.mode << " " << int(c.sample);
        EXPECT_EQ(q.reconstruction, c.reconstruction) << c.mode << " " << int(c.sample);
    }
}

// The byte is the sample divided by 256, rounded down, plus 128. Rounding towards zero would be
// wrong for negative samples: -1 would give 128 instead of 127.
TEST(QxpcmFrontEnd, SixteenBitSamplesBecomeUnsignedBytes)
{
    struct Case {
        int16_t sample;
        uint8_t byte;
    } cases[] = {{0, 128}, {-32768, 0}, {32767, 255}, {255, 128}, {256, 129}, {-1, 127}, {-256, 127}, {-257, 126}};
    for (const Case& c : cases)
        EXPECT_EQ(LinearToUnsigned8(c.sample), c.byte) << c.sample;
}

// An illegal label doesn't stop the conversion. Cue 4 is reported and listed with event 0 at frame
// 0, and the voice, report and tables are still written.
TEST(QxpcmFrontEnd, WritesTheOkFileTheReportAndTheTables)
{
    platform::TemporaryFolder folder;
    std::vector<int16_t> samples(16000, 0);
    samples[1] = -32768;
    samples[2] = 32767;
    // Cue labels at table-0 times 0, 100 and 1500 ms (8 samples a millisecond).
    std::string wave = Riff(Fmt(1, 8000, 16) + Data16(samples) + Cues({{1, 0}, {2, 800}, {3, 12000}, {4, 40}}) +
                            Labels({{1, "e1"}, {2, "e2"}, {3, "e3"}, {4, "E1"}}));
    std::string wavePath = folder.Write("v.wav", wave).string();
    std::string okPath = (folder / "v.OK").string();
    std::ostringstream console;
    RecordingMessages messages;
    EXPECT_EQ(ConvertWaveToOk(wavePath, okPath, console, messages), WaveToOkResult::IllegalCue);

    std::string ok = folder.Read("v.OK");
    ASSERT_EQ(ok.size(), 16000u);
    EXPECT_EQ(ok.substr(0, 4), std::string("\x80\x00\xFF\x80", 4));
    EXPECT_EQ(folder.Read("v.INF"), "\r\nWindow .WAV File : " + wavePath + "\r\nResult .OK  File : " + okPath +
                                        "\r\nMono   Sound.\r\nSample Rate =  8000 Hz.\r\nResoultion  = 16 bits per "
                                        "sample.\r\nData Len = 32000 bytes.");
    // A row is an event and its wait, stored as 256 minus ticks of 4 ms, low hex digit first. 100
    // ms is 25 ticks, 0xE7, written 007 00e. The next 1400 ms are 350 ticks, too many for one row,
    // so event 2 waits 250 (0x06) and a row with event 0 waits the other 100 (0x9C). The last
    // event has wait 0, and the illegal cue adds no row.
    EXPECT_EQ(folder.Read("v.dat"), "001 007 00e \r\n002 006 000 \r\n000 00c 009 \r\n003 000 000 ");
    for (const char* suffix : {"_6k", "_8k", "_12k", "_16k", "_22k", "_10k"})
        EXPECT_TRUE(std::filesystem::exists(folder / (std::string("v") + suffix + ".dat"))) << suffix;
    // Cuts the text just before the full path of v.dat, the 1 being the slash, so the temporary
    // folder's name doesn't matter.
    EXPECT_EQ(console.str().substr(0, console.str().find("v.dat") - folder.Path().string().size() - 1),
              "Illegal event at Cue4, please assign the event again.\n"
              "cue1 at point0, frm0 with event1\ncue2 at point800, frm100 with event2\n"
              "cue3 at point12000, frm1500 with event3\ncue4 at point40, frm0 with event0\n");
}

// Events are put in time order, and a remainder below 4 units is carried into the next wait. For
// times 6 and 13, a row with event 0 waits 1 tick (0xFF) and leaves 2, then 7 + 2 = 9 gives 2
// ticks (0xFE).
TEST(QxpcmFrontEnd, EventTableText)
{
    struct Case {
        const char* what;
        std::vector<TimedEvent> events;
        std::string text;
    } cases[] = {
        {"none", {}, "000 000 000 "},
        {"a late first event and the remainder carried", {{6, 12}, {13, 15}},
         "000 00f 00f \n00c 00e 00f \n00f 000 000 "},
        {"equal times keep their order and wait one tick", {{8, 2}, {8, 1}, {0, 10}},
         "00a 00e 00f \n002 00f 00f \n001 000 000 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EventTimingTableText(c.events), c.text) << c.what;
    EXPECT_EQ(EventTimingTableTime(0, 441, 44100, false), 10u);
    EXPECT_EQ(EventTimingTableTime(2, 5, 8000, false), 1u);
    EXPECT_EQ(EventTimingTableTime(2, 0, 8000, false), 0u);
    EXPECT_EQ(EventTimingTableTime(2, 7813, 8000, false), 1000u);
    EXPECT_EQ(EventTimingTableTime(2, 7, 8000, true), 1u);
    EXPECT_EQ(EventTimingTableTime(3, 781, 8000, true), 62u); // only the 8 kHz table changes
}

// The 8 kHz table divides by 7.81 when the cue chunk follows the data
// directly: a cue at sample 781 lies 100 units on, 25 ticks (0xE7).
TEST(QxpcmFrontEnd, EightKilohertzTableDependsOnWhatFollowsTheData)
{
    platform::TemporaryFolder folder;
    const std::string data = Data16(std::vector<int16_t>(1000, 0));
    const std::string cue = Cues({{1, 781}}) + Labels({{1, "e1"}});
    // With a LIST chunk between, the same cue falls just short of 100 units. That leaves 24 whole
    // ticks, so the wait is 0xE8 instead of 0xE7.
    struct Case {
        const char* what;
        std::string wave;
        std::string table;
    } cases[] = {
        {"cue right after the data", Riff(Fmt(1, 8000, 16) + data + cue), "000 007 00e \r\n001 000 000 "},
        {"a LIST chunk between", Riff(Fmt(1, 8000, 16) + data + Chunk("LIST", "INFOISFT" + Le32(2) + "ab") + cue),
         "000 008 00e \r\n001 000 000 "},
    };
    for (const Case& c : cases) {
        std::string wavePath = folder.Write("v.wav", c.wave).string();
        std::ostringstream console;
        RecordingMessages messages;
        ASSERT_EQ(ConvertWaveToOk(wavePath, (folder / "v.OK").string(), console, messages), WaveToOkResult::Done)
            << c.what;
        EXPECT_EQ(folder.Read("v_8k.dat"), c.table) << c.what;
    }
}

// A refusal must leave neither a voice nor a table behind, whichever table form is asked for.
TEST(QxpcmFrontEnd, RefusesWhatItCantTime)
{
    platform::TemporaryFolder folder;
    std::ostringstream console;
    RecordingMessages messages;
    struct Case {
        const char* what;
        std::string bytes;
        WaveToOkResult result;
    } cases[] = {
        {"rate below 1000 Hz", Riff(Fmt(1, 999, 16) + Data16({1, 2})), WaveToOkResult::Failed},
        {"stereo", Riff(Fmt(2, 8000, 16) + Data16({1, 2})), WaveToOkResult::Failed},
        {"24-bit", Riff(Fmt(1, 8000, 24) + Data16({1, 2, 3})), WaveToOkResult::Failed},
        {"not RIFF", "nothing here at all", WaveToOkResult::NotWave},
        // A cue far past two samples would fill the tables with waits for time that never plays.
        {"cue past the data", Riff(Fmt(1, 8000, 16) + Data16({1, 2}) + Cues({{1, 3}, {2, 100000000}}) +
                                   Labels({{1, "e1"}, {2, "e2"}})),
         WaveToOkResult::Failed},
    };
    for (const EventTableForm form : {EventTableForm::TimingTokens, EventTableForm::KeyValueLines}) {
        for (const Case& c : cases) {
            std::string wave = folder.Write("x.wav", c.bytes).string();
            EXPECT_EQ(ConvertWaveToOk(wave, (folder / "x.OK").string(), console, messages, {form, folder.Path()}),
                      c.result)
                << c.what;
            EXPECT_FALSE(std::filesystem::exists(folder / "x.OK")) << c.what;
            EXPECT_FALSE(std::filesystem::exists(folder / "x.dat")) << c.what;
        }
    }
    EXPECT_NE(console.str().find(folder.Path().string() +
                                 "/x.wav has cue point 1 at sample 3, past the end of its 2 samples ..."),
              std::string::npos);
    // A cue at the very end is inside the voice.
    std::string atEnd = folder.Write("x.wav", Riff(Fmt(1, 8000, 16) + Data16({1, 2}) + Cues({{1, 2}}) +
                                                   Labels({{1, "e1"}})))
                            .string();
    // This has to run after the loop, because a successful conversion leaves an x.OK that would
    // break the checks above.
    EXPECT_EQ(ConvertWaveToOk(atEnd, (folder / "x.OK").string(), console, messages), WaveToOkResult::Done);
}

// Run answers -1 on failure, but success isn't always 0, as the labelled wave shows, so a plain
// zero test would misjudge it.
TEST(QxpcmCoder, CodesOkScrambledAndWaveInputs)
{
    platform::TemporaryFolder folder;
    std::ostringstream console;
    RecordingMessages messages;
    CQxpcmCoder coder(folder.Path(), console, messages);

    folder.Write("a.OK", std::string(10, '\x80'));
    EXPECT_EQ(coder.Run((folder / "a.OK").string(), (folder / "a.QX").string()), 0);
    std::vector<uint16_t> words = Words(folder.Read("a.QX"));
    ASSERT_EQ(words.size(), 32u);
    EXPECT_EQ(words[9], 0x0C40);
    EXPECT_EQ(words[10], 0x0E00);

    // A scrambled file: its header's length byte is the key.
    std::string body(10, static_cast<char>(0x80 ^ 10));
    folder.Write("s.SND", std::string("HEADER01") + Le32(10) + "xx" + body);
    EXPECT_EQ(IsScrambledVoiceFile(folder / "s.SND"), 1);
    EXPECT_EQ(coder.Run((folder / "s.SND").string(), (folder / "s.QX").string()), 0);
    // The body bytes are 0x8A, and 0x8A XOR 10 is 0x80, so the unscrambled voice equals a.OK and
    // must code alike.
    EXPECT_EQ(folder.Read("s.QX"), folder.Read("a.QX"));

    folder.Write("w.wav", LabelledWave({"e1"}, 100));
    EXPECT_EQ(coder.Run((folder / "w.wav").string(), (folder / "w.QX").string()), 96);

    // A file that is no wave leaves no .OK; an old one beside it is not coded.
    folder.Write("n.wav", "not a wave");
    folder.Write("n.OK", std::string(10, '\x80'));
    EXPECT_EQ(coder.Run((folder / "n.wav").string(), (folder / "n.QX").string()), -1);
    EXPECT_FALSE(std::filesystem::exists(folder / "n.QX"));
    std::string n = (folder / "n.wav").string();
    EXPECT_EQ(folder.Read("error#XO.log"), "File:" + n + "\r\nFailed to coding " + n + " !\r\n");
}

TEST(QxpcmPaths, ExtensionsAndSuffixes)
{
    EXPECT_EQ(GetFileExtension("dir.x/name.wav"), ".wav");
    EXPECT_EQ(GetFileExtension("dir.x\\name"), "");
    EXPECT_EQ(ReplaceFileExtension("a/b.wav", ".OK"), "a/b.OK");
    EXPECT_EQ(AppendToFileName("a/b.dat", "_6k"), "a/b_6k.dat");
    // A file that can't be read gives -1, which a plain truth test would confuse with the 1 of a
    // scrambled file.
    EXPECT_EQ(IsScrambledVoiceFile("/no/such/file"), -1);
}

} // namespace
} // namespace vawen::test
