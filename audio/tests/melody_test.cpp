#include "melody/song.h"

#include "files/little_endian.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

namespace vawen::test {
namespace {

class Melody : public ::testing::Test {
protected:
    platform::TemporaryFolder folder;

    // The words of the .MDY, or nothing when the translation failed.
    std::optional<std::vector<uint16_t>> Translate(const std::string& score, bool fill32 = false,
                                                   DataWordForm form = DataWordForm::AsWritten)
    {
        auto in = folder.Write("SONG.MLD", score);
        std::filesystem::remove(folder / "SONG.MDY");
        if (TSong(folder.Path(), fill32, form).Translate(in, folder / "SONG.MDY") != 1)
            return std::nullopt;
        std::string bytes = folder.Read("SONG.MDY");
        std::vector<uint16_t> words;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2)
            words.push_back(ReadLe16(bytes, i));
        return words;
    }
    std::vector<uint16_t> Head(const std::string& score, size_t count)
    {
        auto words = Translate(score);
        EXPECT_TRUE(words) << score;
        return words ? std::vector<uint16_t>(words->begin(), words->begin() + count) : std::vector<uint16_t>{};
    }
};

TEST_F(Melody, AnEmptyVoiceIsTheEndWordFilled)
{
    for (const char* score : {"TONE1\n", "TONE1", "; a song\r\n\r\nTONE1\r\n", "TONE1\r"}) {
        auto words = Translate(score);
        ASSERT_TRUE(words) << score;
        EXPECT_EQ(*words, std::vector<uint16_t>(16, 0x0003)) << score;
    }
    EXPECT_EQ(*Translate("TONE1\n", true), std::vector<uint16_t>(32, 0x0003));
}

TEST_F(Melody, NoteTokensBecomeOctavePitchAndBeat)
{
    struct Case {
        const char* token;
        uint16_t word; // with the beat 1 (code 12)
    } cases[] = {
        {"1", 0x00C},   {"#1", 0x1FC}, {"7", 0x12C},  {"#7", 0x10C}, {"M1", 0x10C},
        {"L#1", 0x0FC}, {"H7", 0x32C}, {"HH1", 0x30C}, {"H#7", 0x30C}, {"5", 0x18C},
        {"LH5", 0x38C}, {"HL5", 0x08C}, {"M#4", 0x29C},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Head(std::string("SINGLETONE\nTONE1\n") + c.token + "\n1\n", 1)[0], c.word) << c.token;
    // A rest is two words: the rest mark and the beat code.
    EXPECT_EQ(Head("SINGLETONE\nTONE1\n0\n1\n", 2), (std::vector<uint16_t>{0x001, 0x00C}));
    // MAJOR moves every note: up two semitones, or down one.
    EXPECT_EQ(Head("MAJOR\n2\nSINGLETONE\nTONE1\n1\n1\n", 1)[0], 0x1EC);
    EXPECT_EQ(Head("TEMPO\n120\nMAJOR\n-1\nSINGLETONE\nTONE1\n1\n1\n", 1)[0], 0x02C);
    EXPECT_EQ(folder.Read("xxxTMP0.TMP"), "7");
}

TEST_F(Melody, VoicesInterleaveByTimeWithTheirRawWords)
{
    // Voice 2 is filled with one rest of 1.5 beats; voice 1 goes first on equal times.
    EXPECT_EQ(Head("SINGLETONE\nTONE1\n5 [3FF] [12] 6 [7]\n1 0.5\n", 8),
              (std::vector<uint16_t>{0x18C, 0x001, 0x00A, 0x3FF, 0x012, 0x15E, 0x007, 0x003}));
    // Rests fill greedily from the longest beat value.
    EXPECT_EQ(Head("SINGLETONE\nTONE2\n1 2\n4 1.75\n", 7),
              (std::vector<uint16_t>{0x001, 0x000, 0x000, 0x001, 0x009, 0x1E9, 0x003}));
    // Two voices, switched back and forth; a beat for the trailing raw words advances their voice.
    EXPECT_EQ(Head("TONE1\n1 [1] [2]\n1 1\nTONE2\n3\n2.25\nTONE1\n5\n0.25\n", 7),
              (std::vector<uint16_t>{0x00C, 0x1C7, 0x001, 0x002, 0x18F, 0x003, 0x003}));
    // A raw word that looks like a note name is written with a leading zero.
    EXPECT_EQ(Head("SINGLETONE\nTONE1\n[0C3] 1\n1\n", 2), (std::vector<uint16_t>{0x0C3, 0x00C}));
    // Raw words of the second QXPCM build have bits 4 to 9 inverted.
    auto inverted = Translate("SINGLETONE\nTONE1\n[3FF] 1\n1\n", false, DataWordForm::BitsFourToNineInverted);
    ASSERT_TRUE(inverted);
    EXPECT_EQ(std::vector<uint16_t>(inverted->begin(), inverted->begin() + 3),
              (std::vector<uint16_t>{0x00F, 0x00C, 0x001}));
}

TEST_F(Melody, FailuresAreLoggedWithTheirLineAndNoOutput)
{
    struct Case {
        const char* score;
        const char* message;
    } cases[] = {
        {"", "No key word found while translation !"},
        {"TEMPO\n120\n", "No key word found while translation !"},
        {" TEMPO\n", "1 :  TEMPO must be a valid key word !"},
        {"TEMPO\n12a\nTONE1\n", "2 : 12A is not a valid Tempo value !"},
        {"MAJOR\n+2\nTONE1\n", "2 : +2 is not a valid MAJOR key word !"},
        {"MAJOR\n2\nTONE1\nHH1\n1\n", "4 : Note ( HH1 ) excess allowed range !"},
        {"MAJOR\n-1\nTONE1\nL#1\n1\n", "4 : Note ( L#1 ) excess allowed range !"},
        {"TONE1\nL1\n1\n", "2 : Note ( L1 ) excess allowed range !"},
        {"TONE1\nHHH1\n1\n", "2 : Invalid buffer ( HHH1 ) !"},
        {"TONE1\n18\n1\n", "2 : Invalid buffer ( 18 ) !"},
        {"TONE1\n[8000] 1\n1\n", "2 : Invalid buffer ( [8000] ) !"},
        // A note name in brackets is a note out of range, never data, also where it reads as hexadecimal.
        {"TONE1\n[C3] 1\n1\n", "2 : Note ( [C3] ) excess allowed range !"},
        {"TONE1\n1 [E7]\n1 1\n", "2 : Note ( [E7] ) excess allowed range !"},
        {"TONE1\n[C#0]\n1\n", "2 : Note ( [C#0] ) excess allowed range !"},
        {"TONE1\n1\n1\nTONE1\n", "4 : Invalid buffer ( TONE1 ) !"},
        {"TONE1\n1 X\n", "2 : Invalid buffer ( 1 X ) !"},
        {"TONE1\n1\n3.25\n", "3 : Illegal Beat value happened !"},
        {"TONE1\n1\n1 1\n", "3 : Beat Line contains more items than Tone Line !"},
        {"TONE1\n1 2\n1\n", "3 : Beat Line contains less items than Tone Line !"},
        {"TONE1\n1 2\n", "3 : Imcomplete Tone 1, ( Lack beat line ! )"},
        {"TONE2\n1\nTONE1\n", "3 : Imcomplete Tone 2, ( Lack beat line ! )"},
        {"TONE1\n1\n4\nTONE2\n1 1\n2 1.5\n",
         "Beat length of tone1 ( 4 ) and tone2 ( 3.5 ) not equivalent !"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(folder / "error#XO.log");
        EXPECT_FALSE(Translate(c.score)) << c.score;
        EXPECT_FALSE(std::filesystem::exists(folder / "SONG.MDY")) << c.score;
        EXPECT_EQ(folder.Read("error#XO.log"),
                  "File:" + (folder / "SONG.MLD").string() + "\r\n" + c.message + "\r\n") << c.score;
    }
}

TEST_F(Melody, MissingFilesAreNamed)
{
    EXPECT_EQ(TSong(folder.Path(), false).Translate((folder / "NONE.MLD").string(), folder / "NONE.MDY"), -1);
    auto in = folder.Write("SONG.MLD", "TONE1\n");
    EXPECT_EQ(TSong(folder.Path(), false).Translate(in, folder / "no" / "SONG.MDY"), -1);
    EXPECT_EQ(folder.Read("error#XO.log"),
              "File:" + (folder / "NONE.MLD").string() + "\r\nFailed to open : " + (folder / "NONE.MLD").string() +
                  "\r\nFile:" + in.string() + "\r\nFailed to open : " + (folder / "no" / "SONG.MDY").string() +
                  "\r\n");
}

} // namespace
} // namespace vawen::test
