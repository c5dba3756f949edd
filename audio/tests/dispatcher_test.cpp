/*
 * Sends file names through the host's convert entry and checks the answer, the output path and
 * mode, the files written and the messages the host double recorded. The name and what exists on
 * disk decide the route: waves with an optional suffix go to one of two fake encoders, word lists,
 * melody scores and other inputs to their own converters, and files already converted pass
 * straight through. Tests script an encoder's state before the conversion and read its counters
 * afterwards. A few tests call the entry guard, the MIDI entry or the letter lookup directly.
 */
#include "build_paths.h"
#include "dispatcher/entry_guard.h"
#include "dispatcher/source_name.h"

#include "failing_allocations.h"
#include "fake_encoder/fake_encoder_access.h"
#include "files/file_bytes.h"
#include "host_double.h"
#include "platform/temporary_folder.h"
#include "testsupport/full_disk.h"
#include "wave_builder.h"

#include <gtest/gtest.h>

namespace vawen::test {
namespace {

// Each test gets its own folder and a newly bound host. The output buffer and mode are shared by
// all conversions within one test, so a check on them is meaningful only after a call that
// succeeded.
class Dispatcher : public ::testing::Test {
protected:
    platform::TemporaryFolder folder;
    HostDouble& host = BindHostDouble(AUDIO_TEST_PROGRAM_DIR);
    char output[WAVE_HOST_PATH_BUFFER_SIZE] = "untouched";
    int mode = 0;

    int Convert(const std::string& name)
    {
        // The temporary path behind c_str() lives until the whole call expression has ended, which
        // covers the conversion.
        return host.convert((folder.Path() / name).c_str(), output, &mode);
    }
    std::string In(const std::string& name) const { return (folder.Path() / name).string(); }
};

TEST_F(Dispatcher, SuffixesPickTheEncoderAndItsQbit)
{
    // Only this file exists. A name such as VOICE.WAV_B is resolved by cutting the suffix off, and
    // VOICE.wav_a also shows that the case of the name needn't match.
    folder.Write("VOICE.WAV", LabelledWave({}));
    FakeEncoderState& delqo = FakeEncoder("delqo");
    FakeEncoderState& telqo = FakeEncoder("telqo");
    // A letter suffix selects delqo with a whole-number Qbit; a decimal suffix, or none, selects
    // telqo with a float that defaults to 1.0. The column of the encoder that isn't used holds 0
    // and is not compared. The suffix "_a" gives 6 here, although QbitFromLetter answers 5 when
    // handed a lower-case a directly.
    struct Case {
        const char* name;
        FakeEncoderState* encoder;
        int intQbit;
        float floatQbit;
    } cases[] = {
        {"VOICE.WAV_B", &delqo, 7, 0}, {"VOICE.WAV_E", &delqo, 10, 0}, {"VOICE.WAV_F", &delqo, 5, 0},
        {"VOICE.wav_a", &delqo, 6, 0}, {"VOICE.WAV_1.5", &telqo, 0, 1.5f}, {"VOICE.WAV", &telqo, 0, 1.0f},
    };
    for (const Case& c : cases) {
        // Both counters restart for each name, so a sum of 1 below proves that the other encoder
        // was left alone.
        delqo.qbitCalls = telqo.qbitCalls = 0;
        ASSERT_EQ(Convert(c.name), 1) << c.name;
        EXPECT_EQ(c.encoder->qbitCalls, 1) << c.name;
        EXPECT_EQ(delqo.qbitCalls + telqo.qbitCalls, 1) << c.name;
        if (c.encoder == &delqo)
            EXPECT_EQ(delqo.intQbit, c.intQbit) << c.name;
        else
            EXPECT_FLOAT_EQ(telqo.floatQbit, c.floatQbit) << c.name;
        EXPECT_EQ(std::string(output), In("VOICE.QX")) << c.name;
        EXPECT_EQ(mode, 32);
    }
    EXPECT_TRUE(host.prints.empty());
}

// The host calls vawen as C: nothing may be thrown back at it. Out of
// memory, an entry says so and answers its failure.
TEST_F(Dispatcher, EntriesAnswerFailureWhenMemoryRunsOut)
{
    folder.Write("BIG.WAV", LabelledWave({}, 100000));
    // Neither a success nor a failure answer, so the 0 checked below must have come from the
    // conversion.
    int converted = -1;
    {
        // The limit ends with this block, because the checks after it build strings and need
        // memory themselves.
        ScopedFailingAllocations failing(64 * 1024); // reading the 200 KB wave needs more
        converted = Convert("BIG.WAV");
    }
    EXPECT_EQ(converted, 0);
    EXPECT_EQ(host.conversionFailed, 1);
    EXPECT_EQ(host.prints, std::vector<std::string>{"Not enough memory to convert " + In("BIG.WAV") + "."});

    host.prints.clear();
    // The 7 is the answer the guard gives when the callable throws. The verb and the name passed
    // in, with the exception's text, make up the printed line.
    EXPECT_EQ(GuardedEntry("convert", "X.MID", 7, []() -> int { throw std::runtime_error("disk gone"); }), 7);
    EXPECT_EQ(host.prints, std::vector<std::string>{"Failed to convert X.MID: disk gone."});
}

TEST_F(Dispatcher, NamesThatCantBeConvertedSayWhy)
{
    folder.Write("VOICE.WAV", LabelledWave({}));
    // Whether the wave exists is settled before the suffix is judged. VOICE.WAV exists, so 2.5 and
    // X are reported as a bad Qbit; OTHER.WAV doesn't, so even the bad suffix X gives "not be
    // found", with the name as it was asked for.
    struct Case {
        const char* name;
        std::string print;
    } cases[] = {
        {"VOICE.WAV_2.5", "The Qbit is over range! (1.0 ~ 2.0)"},
        {"VOICE.WAV_X", "The Qbit is over range! (1.0 ~ 2.0)"},
        {"OTHER.WAV_X", "The file " + In("OTHER.WAV_X") + " not be found ..."},
        {"OTHER.WAV_B", "The file " + In("OTHER.WAV_B") + " not be found ..."},
        {"OTHER.WAV_PCM", "The file " + In("OTHER.WAV_PCM") + " not be found ..."},
        {"MISSING.WAV", "The file " + In("MISSING.WAV") + " not be found ..."},
    };
    for (const Case& c : cases) {
        host.prints.clear();
        EXPECT_EQ(Convert(c.name), 0) << c.name;
        EXPECT_EQ(host.prints, std::vector<std::string>{c.print}) << c.name;
    }
    // Names that are refused don't raise the failure flag, unlike running out of memory or a bad
    // word list.
    EXPECT_EQ(host.conversionFailed, 0);
}

TEST_F(Dispatcher, WarningsAreLoggedAndTheWordsWritten)
{
    folder.Write("VOICE.WAV", LabelledWave({}));
    FakeEncoderState& delqo = FakeEncoder("delqo");
    std::strcpy(delqo.warnings[0], "Warning:: does not end with silence\n");
    // Trailing blanks, tabs and line ends are cut before the wave's path is added in brackets.
    // Each log entry is then set between line breaks of its own.
    std::strcpy(delqo.warnings[1], "Warning:: second \t \n");
    delqo.warningCount = 2;
    delqo.words[0] = 0x1234;
    delqo.words[1] = 0x0001;
    delqo.wordCount = 2;
    ASSERT_EQ(Convert("VOICE.WAV_C"), 1);
    std::string wave = In("VOICE.WAV");
    EXPECT_EQ(folder.Read("WAVE_WARNING.LOG"), "\r\nWarning:: does not end with silence (" + wave + ")\r\n\r\nWarning:: second (" +
                                                   wave + ")\r\n");
    // The word 0x1234 is repacked to 0x0634 and written low byte first, as 34 06. The explicit
    // length keeps the final zero byte, at which the string constructor would otherwise stop.
    EXPECT_EQ(folder.Read("VOICE.QX"), std::string("\x34\x06\x01\x00", 4));
    EXPECT_EQ(delqo.releaseCalls, 1);
}

TEST_F(Dispatcher, WholeWavePcmAndCurrentOutputs)
{
    folder.Write("VOICE.WAV", LabelledWave({}));
    FakeEncoderState& delqo = FakeEncoder("delqo");
    ASSERT_EQ(Convert("VOICE.WAV_PCM"), 1);
    // The PCM suffix goes to delqo with one segment, where an ordinary conversion passes none.
    EXPECT_EQ(delqo.segmentCount, 1);
    EXPECT_EQ(std::string(output), In("VOICE.QX"));

    host.prepareAnswer = 0; // the output is current: nothing is loaded
    // The PCM conversion above has already counted, so the counter must restart before the 0 below
    // means anything.
    delqo.encodeCalls = 0;
    EXPECT_EQ(Convert("VOICE.WAV"), 1);
    EXPECT_EQ(delqo.encodeCalls, 0);
    EXPECT_EQ(host.prepared.back(), In("VOICE.WAV") + " -> .QX");
}

TEST_F(Dispatcher, ConvertedFilesPassThroughWithTheirPath)
{
    struct Case {
        const char* name;
        int mode;
    } cases[] = {{"SONG.MDY", 16}, {"LIST.da", 16}, {"SPEECH.QX", 32}};
    // The host's mode of 16 is passed on for the MDY and da files, while a QX file reports 32
    // whatever the host says.
    host.outputMode = 16;
    for (const Case& c : cases) {
        folder.Write(c.name, "xx");
        ASSERT_EQ(Convert(c.name), 1) << c.name;
        EXPECT_EQ(std::string(output), In(c.name));
        EXPECT_EQ(mode, c.mode) << c.name;
    }
    // Files that pass through have nothing to build, so the host is not asked to prepare an output
    // for them.
    EXPECT_TRUE(host.prepared.empty());
}

TEST_F(Dispatcher, ABadWordListFailsTheBuildAndIsLogged)
{
    // The value is one above 3FF, which the next test accepts.
    folder.Write("TABLE.DAT", "400 ");
    // An output left from an earlier build: a failed one must remove it, or the host could take
    // the old data for new.
    folder.Write("TABLE.DA", "stale");
    EXPECT_EQ(Convert("TABLE.DAT"), 0);
    EXPECT_EQ(host.conversionFailed, 1);
    std::string list = In("TABLE.DAT");
    std::string entry = "File:" + list + "\r\nFailed to recognize data : 400 in " + list + "\r\n";
    EXPECT_EQ(folder.Read("error#XO.log"), entry);
    EXPECT_FALSE(std::filesystem::exists(folder / "TABLE.DA"));

    // An existing log in another case is the one appended to.
    std::filesystem::rename(folder / "error#XO.log", folder / "ERROR#XO.LOG");
    EXPECT_EQ(Convert("TABLE.DAT"), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "error#XO.log"));
    EXPECT_EQ(folder.Read("ERROR#XO.LOG"), entry + entry);
}

TEST_F(Dispatcher, AGoodWordListIsCompiledWithTheHostsPadding)
{
    // The output name drops the last letter of the extension: EIO becomes EI, as DAT becomes DA.
    // The three words fill only the start of the 64 bytes; the rest is padding.
    folder.Write("TABLE.EIO", "3FF 000 12 ");
    host.outputMode = 32;
    ASSERT_EQ(Convert("TABLE.EIO"), 1);
    EXPECT_EQ(mode, 32);
    EXPECT_EQ(std::string(output), In("TABLE.EI"));
    EXPECT_EQ(folder.Read("TABLE.EI").size(), 64u);
}

TEST_F(Dispatcher, OtherInputsGoToTheQxpcmCoder)
{
    folder.Write("VOICE.WAV_A", std::string(10, '\x80')); // exists: not split at the underscore
    ASSERT_EQ(Convert("VOICE.WAV_A"), 1);
    EXPECT_EQ(std::string(output), In("VOICE.QX"));
    EXPECT_EQ(folder.Read("VOICE.QX").size(), 64u);

    // An input that doesn't exist answers 0 on this route too.
    EXPECT_EQ(Convert("NOTHING.SND"), 0);
}

TEST_F(Dispatcher, MelodyScoresBecomeMelodyData)
{
    folder.Write("EMPTY.MLD", "TONE1\n");
    host.outputMode = 32;
    ASSERT_EQ(Convert("EMPTY.MLD"), 1);
    EXPECT_EQ(std::string(output), In("EMPTY.MDY"));
    EXPECT_EQ(mode, 32);
    std::string mdy = folder.Read("EMPTY.MDY");
    ASSERT_EQ(mdy.size(), 64u);
    // The first and the last word are both 0x0003, low byte first. The length is given because the
    // literal contains a zero byte.
    EXPECT_EQ(mdy.substr(0, 2), std::string("\x03\0", 2));
    EXPECT_EQ(mdy.substr(62), std::string("\x03\0", 2));
    folder.Write("BAD.MLD", "TONE3\n");
    // Cleared so that the 1 below can only come from the bad score.
    host.conversionFailed = 0;
    EXPECT_EQ(Convert("BAD.MLD"), 0);
    EXPECT_EQ(host.conversionFailed, 1);
}

TEST_F(Dispatcher, TheMidiEntryWritesItsReportToTheHostsMessageFile)
{
    std::filesystem::copy_file(AMBREL_TEST_FIXTURES "/fixtures/midi/format2.mid", folder / "SONG.MID");
    // The host's message file must be named before the run, since the report is written there.
    std::strcpy(host.zav2UviLogPath, In("zav2uvi.txt").c_str());
    host.runZav2Uvi(In("SONG.MID").c_str());
    std::string report = folder.Read("zav2uvi.txt");
    const std::string tail = "\r\nNot Support Format 2!!\r\nFailed in converting " + In("SONG.mld");
    // Stops the test when the report is too short; the unsigned subtraction below would otherwise
    // wrap around and make substr throw.
    ASSERT_GE(report.size(), tail.size());
    EXPECT_EQ(report.substr(report.size() - tail.size()), tail);
}

TEST_F(Dispatcher, BuiltInVoicesAreCopiedFromTheInstallation)
{
    platform::TemporaryFolder installed;
    // Stored in upper case and asked for in lower case: the voice is still found, and the copy
    // takes the spelling that was asked for.
    installed.Write("QV0#XO.WAV", LabelledWave({}));
    host.installedFolder = installed.Path();
    FakeEncoderState& telqo = FakeEncoder("telqo");
    std::strcpy(telqo.warnings[0], "Warning:: w\n");
    telqo.warningCount = 1;
    telqo.overRange = 1;
    ASSERT_EQ(Convert("qv0#xo.wav"), 1);
    EXPECT_EQ(host.prints, std::vector<std::string>{"Copy " + (installed.Path() / "QV0#XO.WAV").string() + " to " +
                                                    In("qv0#xo.wav") + " ..."});
    EXPECT_EQ(folder.Read("qv0#xo.wav"), installed.Read("QV0#XO.WAV"));
    // Its encoder warnings are not logged; the over-range note is.
    EXPECT_EQ(folder.Read("WAVE_WARNING.LOG").rfind("Warning:: qv0#xo.wav sample difference", 0), 0u);

    host.prints.clear();
    // The installed folder has no voice of this name, so no copy is announced and the usual
    // message for a missing file appears.
    EXPECT_EQ(Convert("SIL#XO.WAV"), 0);
    EXPECT_EQ(host.prints, std::vector<std::string>{"The file " + In("SIL#XO.WAV") + " not be found ..."});
}

// A disk without room: no file that a voice's conversion makes can be
// written. The build is told so, with the file, as an error of its own.
TEST_F(Dispatcher, AVoiceTheDiskHasNoRoomForSaysSo)
{
    folder.Write("VOICE.WAV", LabelledWave({}));
    platform::TemporaryFolder installed;
    installed.Write("QV1#XO.WAV", LabelledWave({}));
    host.installedFolder = installed.Path();
    // Clears the recorded messages and fills the disk for one conversion only. The disk has room
    // again when the lambda returns, before the checks look at the folder. Encoder state is not
    // reset, so a warning set for one call is still there for the next.
    auto full = [&](const char* name) {
        host.prints.clear();
        host.errors.clear();
        host.boxes.clear();
        testsupport::ScopedFullDisk disk;
        return Convert(name);
    };
    auto noRoom = [&](const std::string& name) {
        return std::vector<std::string>{"error: Failed to write file: \"" + In(name) + "\" (No space left on device)."};
    };

    FakeEncoderState& telqo = FakeEncoder("telqo");
    telqo.words[0] = 0x1234;
    telqo.wordCount = 1;
    EXPECT_EQ(full("VOICE.WAV"), 0);
    EXPECT_EQ(host.errors, noRoom("VOICE.QX"));
    EXPECT_TRUE(host.prints.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "VOICE.QX"));

    // With a warning to log, the log's failure is the only error reported: none follows for
    // VOICE.QX, so the conversion ends there.
    std::strcpy(telqo.warnings[0], "Warning:: w\n");
    telqo.warningCount = 1;
    EXPECT_EQ(full("VOICE.WAV"), 0);
    EXPECT_EQ(host.boxes, std::vector<std::string>{"Can not open file:WAVE_WARNING.LOG"});
    EXPECT_EQ(host.errors, noRoom("WAVE_WARNING.LOG"));

    EXPECT_EQ(full("QV1#XO.WAV"), 0);
    EXPECT_EQ(host.prints, std::vector<std::string>{"Can't copy " + (installed.Path() / "QV1#XO.WAV").string() +
                                                    " to " + In("QV1#XO.WAV") + " ..."});
    EXPECT_EQ(host.errors, noRoom("QV1#XO.WAV"));
    // The one entry left is VOICE.WAV itself; neither outputs, log nor a partial copy may remain.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "no temporary left";
}

TEST(QbitFromLetter, OnlyTheFirstCharacterCounts)
{
    EXPECT_EQ(QbitFromLetter("A"), 6);
    EXPECT_EQ(QbitFromLetter("Exx"), 10);
    EXPECT_EQ(QbitFromLetter("F"), 5);
    // Case matters here: a lower-case a is not taken for A, and gets the same 5 as F.
    EXPECT_EQ(QbitFromLetter("a"), 5);
}

} // namespace
} // namespace vawen::test
