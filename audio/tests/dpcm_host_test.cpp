/*
 * Runs the DPCM encoder host against fake encoder libraries and checks both sides: what the
 * encoder was handed, and which words, log text and message boxes come back. A host is built for
 * one wave, given a Qbit and then told to encode; a whole number leads to delqo and a float to
 * telqo, while encoding as PCM needs no Qbit. Failures come back as false, with any text going
 * through the message interface, which the fixture records. The table of error texts is also
 * checked on its own.
 */
#include "build_paths.h"
#include "dpcm_host/dpcm_encoder_host.h"
#include "dpcm_host/dpcm_error_texts.h"
#include "dpcm_host/dpcm_repack.h"
#include "dpcm_host/event_marks.h"

#include "fake_encoder/fake_encoder_access.h"
#include "platform/temporary_folder.h"
#include "wave_builder.h"

#include <gtest/gtest.h>

namespace vawen::test {
namespace {

// Each kind of message has its own list, so a test can check that a failure was shown as a box and
// not printed. The order between different kinds is not kept.
struct RecordedMessages : HostMessages {
    std::vector<std::string> prints, errors, boxes;
    void Print(const std::string& text) override { prints.push_back(text); }
    void Error(const std::string& text) override { errors.push_back(text); }
    void Box(const std::string& text) override { boxes.push_back(text); }
};

// Copies the marks the encoder received into pairs, which compare with an expected list in one
// step and are printed in full when they differ.
std::vector<std::pair<int32_t, int16_t>> Marks(const FakeEncoderState& state)
{
    std::vector<std::pair<int32_t, int16_t>> marks;
    for (int i = 0; i < state.markCount; ++i)
        marks.push_back({state.marks[i].position, state.marks[i].code});
    return marks;
}

class DpcmHost : public ::testing::Test {
protected:
    platform::TemporaryFolder folder;
    RecordedMessages messages;

    std::string Wave(const std::vector<std::string>& labels)
    {
        // The file name is fixed, so a second call in the same test replaces the first wave.
        return folder.Write("voice.wav", LabelledWave(labels)).string();
    }
    CDpcmEncoderHost Host(const std::string& wave)
    {
        // The program folder is where the encoder library is looked for, and the test folder is
        // where the warning log appears. The host keeps its messages in the fixture, which
        // outlives it.
        return CDpcmEncoderHost(wave, AUDIO_TEST_PROGRAM_DIR, folder.Path(), messages);
    }
};

TEST_F(DpcmHost, MarksComeFromELabelsUpToFifteen)
{
    FakeEncoderState& delqo = FakeEncoder("delqo");
    // The labels sit 100 samples apart. E16 is above the limit and X3 has no E, so positions 300
    // and 400 are missing from the marks. A bare E counts as 0, and a negative number is let
    // through.
    CDpcmEncoderHost host = Host(Wave({"E1", "e15", "E16", "X3", "E", "E-2"}));
    host.SetIntQbit(7);
    ASSERT_TRUE(host.Encode());
    EXPECT_EQ(delqo.intQbit, 7);
    EXPECT_EQ(Marks(delqo), (std::vector<std::pair<int32_t, int16_t>>{{100, 1}, {200, 15}, {500, 0}, {600, -2}}));
    EXPECT_EQ(std::string(delqo.wavePath), folder.Path() / "voice.wav");
    EXPECT_EQ(delqo.segmentCount, 0);
}

TEST_F(DpcmHost, NoCuesGiveANullMarkList)
{
    FakeEncoderState& telqo = FakeEncoder("telqo");
    CDpcmEncoderHost host = Host(Wave({}));
    host.SetFloatQbit(1.5f);
    ASSERT_TRUE(host.Encode());
    EXPECT_FLOAT_EQ(telqo.floatQbit, 1.5f);
    // Without cues the encoder gets a null pointer, not a pointer to an empty list.
    EXPECT_TRUE(telqo.marksWereNull);
    EXPECT_EQ(telqo.markCount, 0);
}

TEST_F(DpcmHost, RepacksTheSegmentBitsInPlace)
{
    // The low ten bits stay and the top four move down to sit directly above them: 0x1234 keeps
    // 0x234, and its top 1 becomes 0x400, which gives 0x0634. Bits 10 and 11 are dropped.
    EXPECT_EQ(RepackDpcmWord(0xFFFF), 0x3FFF);
    EXPECT_EQ(RepackDpcmWord(0x1234), 0x0634);
    FakeEncoderState& delqo = FakeEncoder("delqo");
    delqo.words[0] = 0xFFFF;
    delqo.words[1] = 0x1234;
    // Only the low ten bits are set, so repacking must leave this word unchanged.
    delqo.words[2] = 0x03FF;
    delqo.wordCount = 3;
    CDpcmEncoderHost host = Host(Wave({}));
    host.SetIntQbit(5);
    ASSERT_TRUE(host.Encode());
    ASSERT_EQ(host.GetSize(), 3);
    EXPECT_EQ(std::vector<uint16_t>(host.GetData(), host.GetData() + 3), (std::vector<uint16_t>{0x3FFF, 0x0634, 0x03FF}));
}

TEST_F(DpcmHost, WholeWaveAsPcmLoadsDelqoWithItsDefaultQbit)
{
    FakeEncoderState& delqo = FakeEncoder("delqo");
    delqo.overRange = 1; // not checked for a PCM wave
    CDpcmEncoderHost host = Host(Wave({"E2"}));
    ASSERT_TRUE(host.EncodePcm());
    EXPECT_EQ(delqo.intQbit, 0);
    ASSERT_EQ(delqo.segmentCount, 1);
    EXPECT_EQ(delqo.segments[0].begin, 0);
    // The end point counts bytes, while the mark below is still given in samples.
    EXPECT_EQ(delqo.segments[0].end, 8000); // the data size in bytes
    EXPECT_EQ(Marks(delqo), (std::vector<std::pair<int32_t, int16_t>>{{100, 2}}));
    EXPECT_FALSE(std::filesystem::exists(folder / "WAVE_WARNING.LOG"));
}

TEST_F(DpcmHost, OverRangeIsLoggedWithoutALineBreak)
{
    FakeEncoder("telqo").overRange = 1;
    {
        CDpcmEncoderHost host = Host(Wave({}));
        host.SetFloatQbit(1.0f);
        // Over range is only a warning: the encoding still succeeds.
        ASSERT_TRUE(host.Encode());
    }
    EXPECT_EQ(folder.Read("WAVE_WARNING.LOG"),
              "Warning:: voice.wav sample difference is over range, it would induce some distortion."
              "Recommend raising the sampling rate or reducing wave amplitude to avoid this problem.");
}

TEST_F(DpcmHost, FailuresAreShownAndTheLibraryIsReleased)
{
    FakeEncoderState& delqo = FakeEncoder("delqo");
    delqo.errorCode = 16;
    {
        // The block destroys the host before the release count is read.
        CDpcmEncoderHost host = Host(Wave({}));
        host.SetIntQbit(5);
        EXPECT_FALSE(host.Encode());
    }
    EXPECT_EQ(messages.boxes, std::vector<std::string>{"Only Support Mono Waveform."});
    EXPECT_EQ(delqo.releaseCalls, 1);

    delqo.errorCode = 0;
    delqo.encodeResult = 0; // a failure without a code shows nothing
    messages.boxes.clear();
    {
        CDpcmEncoderHost host = Host(Wave({}));
        host.SetIntQbit(5);
        EXPECT_FALSE(host.Encode());
    }
    EXPECT_TRUE(messages.boxes.empty());
    // The counter runs on from the first failure, so 2 means one release for each host.
    EXPECT_EQ(delqo.releaseCalls, 2);

    // A file that can't be opened as a wave says why, and the encoder is not called.
    const std::string whole = LabelledWave({});
    // The three bytes of stub.wav can't even hold the RIFF tag, and count as truncated rather than
    // as another format.
    struct Case {
        std::string path;
        const char* why;
    } const cases[] = {
        {folder.Write("float.wav", Riff(Fmt(1, 8000, 32, 3) + Data16({1, 2}))).string(), "is not a PCM wave file ..."},
        {folder.Write("cut.wav", whole.substr(0, whole.size() / 2)).string(),
         "is truncated: it ends before its wave header says ..."},
        {folder.Write("stub.wav", "RIF").string(), "is truncated: it ends before its wave header says ..."},
        {(folder / "missing.wav").string(), "can't open for read ..."},
    };
    for (const Case& c : cases) {
        messages.boxes.clear();
        CDpcmEncoderHost host = Host(c.path);
        host.SetIntQbit(5);
        EXPECT_FALSE(host.Encode());
        EXPECT_EQ(messages.boxes, std::vector<std::string>{"The file " + c.path + " " + c.why}) << c.path;
    }
    // Both calls belong to the two encoder failures at the top; the four unreadable files added
    // none.
    EXPECT_EQ(delqo.encodeCalls, 2);
}

TEST_F(DpcmHost, AMissingLibraryIsNamedAsInstalled)
{
    // The test folder is passed as the program folder, so there is no library to load.
    CDpcmEncoderHost host(Wave({}), folder.Path(), folder.Path(), messages);
    host.SetIntQbit(5);
    EXPECT_FALSE(host.Encode());
    EXPECT_EQ(messages.boxes, std::vector<std::string>{"Can't Find DLL\\delqo.dll"});
}

TEST(DpcmErrorTexts, AreTheStoredTexts)
{
    EXPECT_STREQ(DpcmErrorText(5),
                 "PCM's Segment be incorrect -  \"BEGIN END_POINT\" is greater than \"END END_POINT\".");
    EXPECT_STREQ(DpcmErrorText(14), "Format chunk not found.(\"fmt\"|\"data\").");
    // Codes without a text give an empty string and never null, both inside the range (9) and
    // outside it (-1).
    EXPECT_STREQ(DpcmErrorText(9), "");
    EXPECT_STREQ(DpcmErrorText(18), "");
    EXPECT_STREQ(DpcmErrorText(-1), "");
}

} // namespace
} // namespace vawen::test
