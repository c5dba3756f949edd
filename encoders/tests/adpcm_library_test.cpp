/*
 * Loads the built library as a host would and checks its one entry point from outside: the status
 * it returns, the text it prints and the files it writes. Run puts a wave and optional lists into
 * a temporary folder and calls the library; Words then reads an output file back. The expected
 * words and block forms rest on segments of 16 samples, where a D block covers two segments and
 * the other forms one.
 */
#include "encoder_fixture.h"
#include "hostif/encoder_library_exports.h"
#include "library_fixture.h"

#include <filesystem>

namespace {

using namespace encoders_test;

// GoogleTest builds a new fixture for each test, so every test has its own folder, and no output
// of one can satisfy another.
class Mirrak : public testing::Test {
protected:
    // Encodes folder/name with optional list texts ("" for no list).
    VrladpcmResult Run(const std::string& name, const std::string& waveBytes, const std::string& events = "",
                       const std::string& regions = "", int qbit = 5)
    {
        const std::string wave = folder.Write(name, waveBytes).string();
        // An empty list text is passed on as an empty path, which means no list; no empty file is
        // written for it.
        const std::string eventPath = events.empty() ? "" : folder.Write("events.txt", events).string();
        const std::string regionPath = regions.empty() ? "" : folder.Write("regions.txt", regions).string();
        // The library prints its header errors to standard output, so the capture has to surround
        // the call; the text stays in `printed` for the test to compare.
        testing::internal::CaptureStdout();
        const VrladpcmResult result = vrladpcm(wave.c_str(), eventPath.c_str(), regionPath.c_str(), qbit);
        printed = testing::internal::GetCapturedStdout();
        return result;
    }
    std::vector<uint16_t> Words(const std::string& file)
    {
        const std::string bytes = folder.Read(file);
        std::vector<uint16_t> words;
        // Bytes are joined low byte first, whatever the host's byte order, and an odd last byte is
        // left out.
        for (size_t i = 0; i + 1 < bytes.size(); i += 2)
            words.push_back(uint16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8));
        return words;
    }

    // Must stay declared before vrladpcm, whose initialiser uses it, and must outlive each call,
    // since the function pointer leads into the loaded library.
    std::unique_ptr<platform::SharedLibrary> library = LoadLibrary("mirrak");
    VrladpcmExport vrladpcm = library ? library->Get<VrladpcmExport>("Vrladpcm") : nullptr;
    platform::TemporaryFolder folder;
    std::string printed;
};

TEST_F(Mirrak, ExportsVrladpcmOnly)
{
    EXPECT_EQ(DefinedDynamicSymbols(LibraryPath("mirrak")), std::set<std::string>{"Vrladpcm"});
    ASSERT_NE(vrladpcm, nullptr);
}

TEST_F(Mirrak, WordsEqualThoseOfTheIntegerDpcmBuild)
{
    const std::string sine = FixtureBytes("sine_1k_8k.wav");
    const VrladpcmResult result = Run("sine.wav", sine);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.sampleCount, 8000);

    auto delqo = LoadLibrary("delqo");
    const std::string path = (folder.Path() / "sine.wav").string();
    // The other library keeps one encoder for all its calls, so it is cleared before use and again
    // at the end.
    delqo->Get<DpcmReleaseResource>("ReleaseResource")();
    delqo->Get<DpcmSetWaveFilePath>("SetWaveFilePath")(path.c_str());
    delqo->Get<DelqoSetConvertionQbit>("SetConvertionQbit")(5);
    ASSERT_NE(delqo->Get<DpcmEncProcess>("EncProcess")(), 0);
    const uint16_t* words = delqo->Get<DpcmGetConvertionData>("GetConvertionData")();
    // The words are copied because the pointer refers to the encoder's own storage, which is
    // released on the next line.
    const std::vector<uint16_t> expected(words, words + delqo->Get<DpcmGetConvertionSize>("GetConvertionSize")());
    delqo->Get<DpcmReleaseResource>("ReleaseResource")();

    const std::vector<uint16_t> written = Words("sine_S12L16.vrladpcm");
    EXPECT_EQ(written, expected);
    const std::string companion = folder.Read("sine_S12L16_ev.vrladpcm");
    ASSERT_EQ(companion.size(), written.size());
    // The companion file has one byte per word: the top four bits of the word, followed by its
    // bits 9 to 7. Word 0x8200 gives (8 << 3) | 4 = 0x44.
    for (size_t i = 0; i < written.size(); ++i)
        ASSERT_EQ(uint8_t(companion[i]), ((written[i] >> 12) << 3) | ((written[i] >> 7) & 7)) << i;

    // The decoded sound, signed and offset, one word per sample.
    const std::vector<uint16_t> pcm = Words("sine_S12L16_vrladpcmdec.pcm");
    const std::vector<uint16_t> dac = Words("sine_S12L16_vrladpcmdec.dac");
    ASSERT_EQ(pcm.size(), 8000u);
    ASSERT_EQ(dac.size(), 8000u);
    std::vector<int16_t> decoded(pcm.begin(), pcm.end());
    // The coding loses detail, so the decoded sound is held to a minimum signal-to-noise ratio and
    // not to equality.
    EXPECT_GE(SignalToNoise(FixtureSamples("sine_1k_8k.wav"), decoded.data(), 8000), 30);
    // The .dac file holds the same samples shifted by 0x8000, so silence is 0x8000 there and the
    // lowest sample, -32768, is 0.
    for (size_t i = 0; i < pcm.size(); ++i)
        ASSERT_EQ(uint16_t(dac[i] - 0x8000), pcm[i]) << i;
    EXPECT_EQ(folder.Read("sine_S12L16_markcode.txt"), "");
    EXPECT_EQ(folder.Read("sine_S12L16_messag.log"), "");
}

TEST_F(Mirrak, TooFewSamplesAreLoggedAndWriteNoWords)
{
    // Fifteen samples are one short of a segment, the largest count that must be refused.
    const VrladpcmResult result = Run("short.wav", Wave16(Silence(15)));
    EXPECT_EQ(result.status, -12);
    EXPECT_EQ(result.sampleCount, 15);
    EXPECT_EQ(folder.Read("short_S12L16_messag.log"), "Error :: Encoded samples(15) are less than segment size!\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "short_S12L16.vrladpcm"));
}

TEST_F(Mirrak, OddCountsKeepEverySampleAndEndInAShortTail)
{
    ASSERT_EQ(Run("odd.wav", Wave16(Silence(53))).status, 0);
    // 53 samples are three full segments and a tail of 5. The first segment is PCM, and the next
    // two share 16 words, in which both codes are 16, a difference of zero. The tail has four
    // words with the low bit set and one with it clear to end the sound, and 11 filler words
    // complete the block.
    EXPECT_EQ(Words("odd_S12L16.vrladpcm"), Repeat(0x8200, 16) + Repeat(0x7210, 16) + Repeat(0xC201, 4) +
                                                Repeat(0xC200, 1) + Repeat(0xCAAA, 11));
    EXPECT_EQ(Words("odd_S12L16_vrladpcmdec.pcm").size(), 53u);
}

TEST_F(Mirrak, EventListIsCheckedPlacedAndLogged)
{
    // 160 samples give full segments 0 to 8 and a tail. Position 5 lies in segment 0 and moves to
    // segment 1, while 200 lies past the end and moves to segment 8. Position 20 also falls in
    // segment 1, which already has its mark, so that entry is dropped.
    const VrladpcmResult result = Run("marks.wav", Wave16(Silence(160)), "5 3\n-2 1\n40 20\n200 4\n20 6\n");
    EXPECT_EQ(result.status, -13);
    EXPECT_EQ(folder.Read("marks_S12L16_messag.log"),
              "Warning :: event-mark code occur on the first segment.(pos,code) = (5,3) will be moved to the second "
              "segment(pos be fixed).\r\n"
              "Warning :: event-mark position be negative.(pos,code) = (-2,1) will be ignored.\r\n"
              "Warning :: event-mark code out of the ranges at (pos,code) = (40,20) will be ignored.\r\n"
              "Warning :: event-mark position be greater than last-two-segment's pos. (pos,code) = (200,4) will be "
              "moved to last-two-segment(pos be fixed).\r\n"
              "Warning :: Too much event mark code on a segment!! (pos,code) = (20,6) will be ignored.\r\n");
    EXPECT_EQ(folder.Read("marks_S12L16_markcode.txt"), "event-code: 3\r\nevent-code: 4\r\n");
    const std::vector<uint16_t> words = Words("marks_S12L16.vrladpcm");
    // The marks at segments 1 and 8 enclose six segments, an even number, so three pairs fit
    // without an extra PCM block.
    EXPECT_EQ(BlockForms(words.data(), int(words.size())), "PMDDDMT");
}

TEST_F(Mirrak, ListErrorsEndTheEncoding)
{
    // Status -12 goes with an error in the log and -13 with a warning. For 160 samples the tail
    // starts at 9 * 16 = 144, so a region beginning there is the first to be out of range. A
    // region within segment 0 adds nothing, because that segment is PCM already.
    struct {
        const char* events;
        const char* regions;
        int status;
        const char* log;
    } cases[] = {
        {"5", "", -12, "Error :: EventMark List File Format Error!\r\n"},
        {"", "10", -12, "Error :: User define PCM Region Foramt Error!\r\n"},
        {"", "50 20", -12, "Error :: User define PCM BEGIN sample(50) is greater than End sample(20)!\r\n"},
        {"", "-1 5", -12, "Error :: User define PCM BEGIN sample(-1) is out of the region!\r\n"},
        {"", "144 150", -12, "Error :: User define PCM BEGIN sample(144) is out of the region!\r\n"},
        {"", "100 500", -13,
         "Warning :: User define PCM END sample(500) over defaul region,and PCM END sample will fiexd!\r\n"},
        {"", "0 10", -13,
         "Warning :: PCM Region End Pos happen to overlap. (beg_pos,end_pos)  = (0,0) will be ignored.\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.events) + "|" + c.regions);
        EXPECT_EQ(Run("lists.wav", Wave16(Silence(160)), c.events, c.regions).status, c.status);
        EXPECT_EQ(folder.Read("lists_S12L16_messag.log"), c.log);
    }
}

TEST_F(Mirrak, PcmRegionsAndQbitChooseThePcmBlocks)
{
    // One flat segment is followed by two that climb from -28800 to 30720 in steps of 1920, and
    // then by zeros up to 96 samples: five full segments and a tail.
    std::vector<int16_t> ramp(16, -30720);
    for (int m = 0; m < 32; ++m)
        ramp.push_back(int16_t(-30720 + 1920 * (m + 1)));
    ramp.resize(96, 0); // the fall back to silence needs coarse levels too
    struct {
        const char* regions;
        int qbit;
        const char* forms;
    } cases[] = {{"", 5, "PDDT"}, {"", 10, "PPPPPT"}, {"", 42, "PDDT"}, {"16 20", 5, "PPDPT"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.regions) + " Qbit " + std::to_string(c.qbit));
        ASSERT_GE(Run("ramp.wav", Wave16(ramp), "", c.regions, c.qbit).status, -13);
        const std::vector<uint16_t> words = Words("ramp_S12L16.vrladpcm");
        EXPECT_EQ(BlockForms(words.data(), int(words.size())), c.forms);
    }
}

// Headerless samples encode like the same samples in a wave, and a wave
// under a long path with dots in its folders keeps its header.
TEST_F(Mirrak, HeaderlessSamplesAndWavesUnderLongDottedPathsEncodeAlike)
{
    const std::vector<int16_t> tone = FadingTone(800);
    ASSERT_EQ(Run("tone.wav", Wave16(tone)).status, 0);
    const std::vector<uint16_t> fromWave = Words("tone_S12L16.vrladpcm");
    ASSERT_FALSE(fromWave.empty());
    // These bytes have neither a RIFF head nor .wav in their name, so they are taken as raw 16-bit
    // samples.
    ASSERT_EQ(Run("samples.pcm", SampleBytes(tone)).status, 0);
    EXPECT_EQ(Words("samples_S12L16.vrladpcm"), fromWave);
    const std::string longPath = DottedPath(120, "Tone.wav");
    ASSERT_EQ(Run(longPath, Wave16(tone)).status, 0);
    EXPECT_EQ(Words(std::filesystem::path(longPath).replace_filename("Tone_S12L16.vrladpcm")), fromWave);
}

TEST_F(Mirrak, FailuresAnswerTheirStatus)
{
    const std::string wave = folder.Write("v.wav", Wave16(Silence(64))).string();
    const std::string missing = (folder.Path() / "none.txt").string();
    testing::internal::CaptureStdout();
    // The function is called directly here because Run would create the very files that have to be
    // missing. The wave, the event list and the region list each have a status of their own.
    EXPECT_EQ(vrladpcm(missing.c_str(), "", "", 5).status, -1);
    EXPECT_EQ(vrladpcm(missing.c_str(), "", "", 5).sampleCount, 32);
    EXPECT_EQ(vrladpcm(wave.c_str(), missing.c_str(), "", 5).status, -2);
    EXPECT_EQ(vrladpcm(wave.c_str(), "", missing.c_str(), 5).status, -3);
    testing::internal::GetCapturedStdout();

    EXPECT_EQ(Run("bad.wav", Riff(Chunk("data", SampleBytes(Silence(64))))).status, -10);
    EXPECT_EQ(printed, "Format chunk not found.\n");
    // Named as a wave, a file must be one: no noise from a damaged wave.
    EXPECT_EQ(Run("damaged.WAV", SampleBytes(Silence(64))).status, -10);
    // The file was written as damaged.WAV, so this also shows that the ending is recognised in
    // capitals and that the message gives the name in lower case.
    EXPECT_EQ(printed, "damaged.wav is not in RIFF format\n");

    // An output that cannot take the place of what is there answers its status.
    std::filesystem::create_directory(folder / "busy_S12L16.vrladpcm");
    EXPECT_EQ(Run("busy.wav", Wave16(Silence(64))).status, -5);

    // Byte 0x80 is the midpoint of unsigned 8-bit sound, so the data is silence: (128 - 128) * 256
    // = 0. The width alone causes the warning status.
    const VrladpcmResult eightBit = Run("byte.wav", Riff(FmtChunk(1, 1, 8) + Chunk("data", std::string(64, '\x80'))));
    EXPECT_EQ(eightBit.status, -13);
    EXPECT_EQ(folder.Read("byte_S12L16_messag.log"),
              "Warning :: Input Sound Format is 8bit, program will transform it as 16bit .\r\n");
}

} // namespace
