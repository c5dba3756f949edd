/*
 * Checks the path from a MIDI file to a melody score, and on to the translated song. The Zav2Uvi
 * tests run Zav2UviMain in a temporary folder and compare its printed text, the score and the
 * message file; some feed the score to TSong, which shows that both sides agree on the notation.
 * The later tests call the parts directly: the channel map reader, the MIDI file reader and the
 * rounding of times. Small MIDI files are built from bytes by Header, Track and kEnd, larger ones
 * are copied from the fixtures.
 */
#include "testsupport/test_folders.h"
#include "melody/song.h"
#include "midi/midi_file_reader.h"
#include "midi/zav2uvi.h"
#include "midi/zav2uvi_options.h"

#include "files/file_bytes.h"
#include "files/little_endian.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>
#include <sstream>

namespace vawen::test {
namespace {

// Has no line break at its end, so the expected texts begin their next line with one.
const std::string kBanner = "\n***********************************************\nRudoDar: Varlo Tools\nver 0.01"
                            "\n***********************************************";

// Wraps the events in a track chunk: the tag, the byte count as four bytes with the highest first,
// then the events. For kEnd alone the count is 00 00 00 04. The events must bring their own End of
// Track, which lets a test leave it out.
std::string Track(const std::string& events)
{
    uint32_t n = static_cast<uint32_t>(events.size());
    return std::string("MTrk") + char(n >> 24) + char(n >> 16) + char(n >> 8) + char(n) + events;
}

std::string Header(uint16_t format, uint16_t tracks, uint16_t division)
{
    // The length 8 is given because the literal contains zero bytes, at which the string would
    // otherwise stop. The chunk's size is 6: three 16-bit numbers, high byte first, so a division
    // of 96 is written 00 60.
    return std::string("MThd\0\0\0\6", 8) + char(format >> 8) + char(format) + char(tracks >> 8) + char(tracks) +
           char(division >> 8) + char(division);
}

// A delta time of 0 and the End of Track event. Without the explicit length the string would be
// empty, since its first byte is zero.
const std::string kEnd("\x00\xFF\x2F\x00", 4);

class Zav2Uvi : public ::testing::Test {
protected:
    platform::TemporaryFolder folder;
    std::string printed;

    void CopyFixture(const std::string& name)
    {
        // copy_file throws when the target exists, so a fixture can be copied once per test.
        std::filesystem::copy_file(std::string(testsupport::kTestFixtures) + "/fixtures/midi/" + name, folder / name);
    }
    int Run(std::vector<std::string> arguments)
    {
        // Takes the place of the program name, so that the caller's arguments start at index 1 as
        // in main.
        arguments.insert(arguments.begin(), "");
        std::ostringstream out;
        int result = Zav2UviMain(arguments, out, folder.Path());
        printed = out.str();
        return result;
    }
};

TEST_F(Zav2Uvi, WithoutArgumentsPrintsTheBannerAndUsage)
{
    EXPECT_EQ(Run({}), 0);
    // Must stop the test on a mismatch: substr below throws if the text is shorter than the
    // banner.
    ASSERT_EQ(printed.rfind(kBanner, 0), 0u);
    std::string usage = printed.substr(kBanner.size());
    EXPECT_EQ(usage.rfind("\nzav2uvi [-4] [-i] [-k] [-s] [-e] [-m xxx.map] xxx.mid [xxx.mld]\n[]:optional\n-4: Total "
                          "Channel Number = 4 (Default = 2)\n-i: Show Change Instrument: (Default: Disable)\n      When "
                          "the MIDI Event \"Cn nn\" Occurs,\n      [INS=nn] will appear in Tone Line.\n",
                          0),
              0u);
    const std::string end = "\n-m  xxx.map: Redefine Channel Assignment Map\n      Default:  tone1 --> channel 0 "
                            "\n                tone2 --> channel 1 \n                tone3 --> channel 2 "
                            "\n                tone4 --> channel 3 \n                ...                 ";
    EXPECT_EQ(usage.substr(usage.size() - end.size()), end);
}

TEST_F(Zav2Uvi, ThreeQuarterNotesBecomeAScoreThatTranslates)
{
    CopyFixture("three_notes.mid");
    ASSERT_EQ(Run({"three_notes"}), 0) << printed;
    EXPECT_EQ(printed, kBanner + "\nSucceeded in converting three_notes.mld");
    // The second voice has no notes, and one rest of 3 beats makes it as long as the first.
    EXPECT_EQ(folder.Read("three_notes.mld"), "\r\nMajor\r\n0\r\n\r\nTone1\r\n1    2    3    \r\n1.00 1.00 1.00 \r\n"
                                              "\r\nTone2\r\n0    \r\n3.00 \r\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "Error.Msg"));

    ASSERT_EQ(TSong(folder.Path(), false).Translate((folder / "three_notes.mld").string(), folder / "SONG.MDY"), 1);
    std::string mdy = folder.Read("SONG.MDY");
    ASSERT_EQ(mdy.size(), 32u);
    std::vector<uint16_t> words;
    for (size_t i = 0; i < 12; i += 2)
        words.push_back(ReadLe16(mdy, i));
    // The first voice goes first at equal times: note 1 (00C), then the second voice's rest as two
    // words (001 and beat code 004), then notes 2 and 3 and the end word 003. The rest of the 16
    // words is not compared.
    EXPECT_EQ(words, (std::vector<uint16_t>{0x00C, 0x001, 0x004, 0x1EC, 0x1CC, 0x003}));
}

TEST_F(Zav2Uvi, OptionsShapeTheScore)
{
    // Track 1 (channel 0): key of three flats, program 5, note 72 for 4.5 beats with a program
    // change while it sounds, note 100 for one beat. Track 2 (channel 1): note 60 from tick 13
    // (on the grid: 24) to 96.
    CopyFixture("two_tracks.mid");
    // Exchanges the two channels; the mixed case and the blank after the equals sign must be
    // accepted.
    folder.Write("swap.map", "tone1=ch1\r\nTONE2= CH0\r\n");
    const std::string warning = "Warning:Change Instrument when NOTE-ON\n";
    // Shown also when quiet: such a score cannot be translated.
    auto report = [](int note, int tone) {
        return "\n1 note outside 49~96: the score names it in brackets, which the melody translator refuses\n  note " +
               std::to_string(note) + " in Tone" + std::to_string(tone) + ": track 1, beat 4.50";
    };
    struct Case {
        std::vector<std::string> options;
        std::string mld;
        std::string messages;
        std::string report;
    } cases[] = {
        {{},
         "\nMajor\n-3\n\nTone1\nM1   0    [E7]  \n4.00 0.50 1.00  \n\nTone2\n0    1    0    0    \n"
         "0.25 0.75 4.00 0.50 \n",
         warning + "ERROR: Invalid Tone:100,(49~96)\n", report(100, 1)},
        {{"-K", "-i"},
         "\nTone1\n[INS=5] 6    0    [C#7] \n        4.00 0.50 1.00  \n\nTone2\n0    L6   0    0    \n"
         "0.25 0.75 4.00 0.50 \n",
         warning + "ERROR: Invalid Tone:97,(49~96)\n", report(97, 1)},
        {{"-b", "-s"},
         "\nMajor\n-3\n\nTone1\n M1   [E7]  \n4.500 1.00  \n\nTone2\n0    1    0    0    \n0.25 0.75 4.00 0.50 \n",
         warning + "ERROR: Invalid Beat:4.500000\nERROR: Invalid Beat:4.500000\nERROR: Invalid Tone:100,(49~96)\n",
         report(100, 1)},
        {{"-4", "-e"},
         "\nChannel\n4\n\nMajor\n-3\n\nTone1\nM1   0    [E7]  \n4.00 0.50 1.00  \n\nTone2\n0    1    0    0    \n"
         "0.25 0.75 4.00 0.50 \n\nTone3\n0    0    \n4.00 1.50 \n\nTone4\n0    0    \n4.00 1.50 \n",
         warning + "ERROR: Invalid Tone:100,(49~96)\n", report(100, 1)},
        {{"-m", "swap.map"},
         "\nMajor\n-3\n\nTone1\n0    1    0    0    \n0.25 0.75 4.00 0.50 \n\nTone2\nM1   0    [E7]  \n"
         "4.00 0.50 1.00  \n",
         warning + "ERROR: Invalid Tone:100,(49~96)\n", report(100, 2)},
    };
    // In the default score the 4.5 beats of note 72 become a note of 4.00 and a rest of 0.50,
    // while -b keeps 4.500 and logs it as invalid. With -K the Major lines go and the three flats
    // are taken out of the notes: 72 - 3 = 69 is written 6, and 100 - 3 = 97 is written [C#7].
    // Both voices last 5.5 beats: 4.00 + 0.50 + 1.00 and 0.25 + 0.75 + 4.00 + 0.50.
    for (const Case& c : cases) {
        // The quiet case leaves its messages in this file, and they must not reach the next case.
        std::filesystem::remove(folder / "Error.Msg");
        std::vector<std::string> arguments = c.options;
        arguments.push_back("two_tracks.mid");
        arguments.push_back("out.mld");
        ASSERT_EQ(Run(arguments), 0) << printed;
        EXPECT_EQ(folder.Read("out.mld"), ToCrLf(c.mld)) << arguments.size();
        bool quiet = std::find(arguments.begin(), arguments.end(), "-s") != arguments.end();
        EXPECT_EQ(printed,
                  kBanner + (quiet ? "" : "\nMessage:\n" + c.messages) + c.report + "\nSucceeded in converting out.mld")
            << arguments.size();
        // Shown messages are cleared away; quiet ones stay in the file.
        EXPECT_EQ(folder.Read("Error.Msg"), quiet ? ToCrLf(c.messages) : "") << arguments.size();
    }
}

// Note 48 lies below the player's notes: the score names it "[C3] ", the
// conversion says so, and the melody translator refuses it by that name.
TEST_F(Zav2Uvi, NotesOutsideThePlayersRangeAreReportedAndRefusedByTheTranslator)
{
    // Note on 48 at time 0 and note off 0x60 = 96 ticks later. At 96 ticks per quarter note that
    // is one beat.
    folder.Write("low.mid", Header(0, 1, 96) + Track(std::string("\x00\x90\x30\x64\x60\x80\x30\x00", 8) + kEnd));
    ASSERT_EQ(Run({"-s", "low.mid"}), 0) << printed;
    EXPECT_EQ(printed, kBanner + "\n1 note outside 49~96: the score names it in brackets, which the melody "
                                 "translator refuses\n  note 48 in Tone1: track 1, beat 0.00\nSucceeded in converting "
                                 "low.mld");
    EXPECT_EQ(folder.Read("low.mld"), "\r\nMajor\r\n0\r\n\r\nTone1\r\n[C3]  \r\n1.00  \r\n\r\nTone2\r\n0    \r\n1.00 \r\n");
    EXPECT_EQ(TSong(folder.Path(), false).Translate((folder / "low.mld").string(), folder / "LOW.MDY"), -1);
    // The 6 is the score's line: an empty line, Major, 0, another empty line and Tone1 come before
    // the note.
    EXPECT_EQ(folder.Read("error#XO.log"),
              "File:" + (folder / "low.mld").string() + "\r\n6 : Note ( [C3] ) excess allowed range !\r\n");
}

TEST_F(Zav2Uvi, FailuresSayWhyAndWriteNoScore)
{
    CopyFixture("format2.mid");
    // Channels run from 0 to 15, so ch16 is just past the end.
    folder.Write("bad.map", "tone2=ch16\n");
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
        std::string mld;
    } cases[] = {
        {{"format2.mid"}, "Not Support Format 2!!", "format2.mld"},
        {{"none.mid", "x.mld"}, "Cannot Find MIDI File:none.mid", "x.mld"},
        {{"-4"}, "No specifying File Name of .mid", ""},
        {{"format2.mid", "-s"}, "Cannot assign -s as file name", "format2.mld"},
        {{"-m", "missing.map", "format2.mid"}, "Cannot find Channel Mapping File:missing.map", ""},
        {{"-m", "bad.map", "format2.mid"}, "Unrecognized Command in Channel Mapping File:bad.map", ""},
    };
    // The last printed line names the score as far as it was known: format2.mid already gives
    // format2.mld, while a failure before any MIDI name leaves the name empty.
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.arguments), 1) << c.error;
        EXPECT_EQ(printed, kBanner + "\n" + c.error + "\nFailed in converting " + c.mld);
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "format2.mld"));
}

// Voices are counted from 0 in the array and from 1 in the text, so tone2 is checked at index 1. A
// line without a value gives the first error text; a voice, channel or ending that isn't accepted
// gives the second. In the failing cases tone2 must keep its default, channel 1.
TEST(ChannelMap, EachLineNamesTheChannelOfAVoice)
{
    struct Case {
        const char* text;
        int voice;
        int channel;
        const char* error;
    } cases[] = {
        {"tone2=ch12\n", 1, 12, nullptr},
        {"; any other line\nTONE1=  Ch3 \n", 0, 3, nullptr},
        {"tone16=ch0", 15, 0, nullptr},
        {"tone2\n", 1, 1, "Error In Channel Mapping File:m"},
        {"tone2=  \n", 1, 1, "Error In Channel Mapping File:m"},
        {"==\n", 1, 1, "Error In Channel Mapping File:m"},
        {"tone2=ch16\n", 1, 1, "Unrecognized Command in Channel Mapping File:m"},
        {"tone17=ch1\n", 1, 1, "Unrecognized Command in Channel Mapping File:m"},
        {"tone2=ch1x\n", 1, 1, "Unrecognized Command in Channel Mapping File:m"},
    };
    for (const Case& c : cases) {
        // Fresh options for each case, so that the defaults are in place before the text is read.
        Zav2UviOptions options;
        auto error = ReadChannelMapText(c.text, "m", options.voiceChannel);
        EXPECT_EQ(error.value_or(""), c.error ? c.error : "") << c.text;
        EXPECT_EQ(options.voiceChannel[c.voice], c.channel) << c.text;
    }
}

TEST(MidiFile, RunningStatusSystemEventsAndDamage)
{
    // Note on 60, running-status note off, a system exclusive event (which
    // keeps the running status), then note on 62 by running status again.
    std::string events("\x00\x90\x3C\x64\x60\x3C\x00\x00\xF0\x02\x01\xF7\x00\x3E\x64\x60\x3E\x00", 18);
    auto song = ReadMidiFile(Header(0, 1, 96) + Track(events + kEnd), false);
    ASSERT_TRUE(std::holds_alternative<MidiSong>(song));
    const auto& read = std::get<MidiSong>(song).events;
    // Two notes, on and off: the system exclusive event and End of Track add no entry.
    ASSERT_EQ(read.size(), 4u);
    // This event has the note-on status by running status, but its velocity is 0, which means note
    // off.
    EXPECT_EQ(read[1].kind, MidiEvent::NoteOff);
    EXPECT_EQ(read[1].time, 96u);
    EXPECT_EQ(read[2].kind, MidiEvent::NoteOn);
    EXPECT_EQ(read[2].data, 62);

    struct Case {
        std::string file;
        const char* error;
    } cases[] = {
        {"RIFF", "Wrong MIDI File Format!!"},
        {Header(0, 1, 0x8019), "Not Support SMPTE Timing Format"},
        {Header(0, 1, 3) + Track(kEnd), "Not Support Division 3 (below 4 ticks per quarter note)"},
        {Header(0, 2, 96) + Track(kEnd), "Error MTrk Format"},
        {Header(0, 1, 96) + Track(events), "Track 1 ends without End of Track!!"},
        {Header(0, 1, 96) + Track(std::string("\x00\xFF\x01\xFF\xFF\xFF\xFF", 7) + kEnd),
         "Variable Length data over 28bits"},
        // One note after the longest delta at 4 ticks a beat: 67 million beats of rests.
        {Header(0, 1, 4) + Track(std::string("\xFF\xFF\xFF\x7F\x90\x3C\x64\x00\x80\x3C\x00", 11) + kEnd),
         "Track 1 has a note or program change after beat 65536: a score may last at most 65536 beats"},
    };
    // The damage in the table is of several kinds. 0x8019 has its top bit set, the mark of SMPTE
    // timing. A header that promises two tracks is followed by one. In the text event the four
    // length bytes FF all say that another byte follows, so the number would exceed 4 * 7 = 28
    // bits.
    for (const Case& c : cases) {
        auto result = ReadMidiFile(c.file, false);
        // The reader returns either a song or an error text. This must stop the test on a song,
        // because std::get would throw.
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.error;
        EXPECT_EQ(std::get<std::string>(result), c.error);
    }
}

// With 96 ticks per quarter note a sixteenth is 24 ticks. Times go to the nearest multiple: 11
// falls to 0, 13 rises to 24, and the exact half, 12, goes up. With true as the last argument 12
// stays as it is, and a step of 1 changes nothing.
TEST(MidiFile, TimesGoToTheSixteenthNoteGrid)
{
    EXPECT_EQ(QuantiseMidiTime(13, 24, false), 24u);
    EXPECT_EQ(QuantiseMidiTime(11, 24, false), 0u);
    EXPECT_EQ(QuantiseMidiTime(12, 24, false), 24u);
    EXPECT_EQ(QuantiseMidiTime(12, 24, true), 12u);
    EXPECT_EQ(QuantiseMidiTime(48, 24, false), 48u);
    EXPECT_EQ(QuantiseMidiTime(5, 1, false), 5u);
}

} // namespace
} // namespace vawen::test
