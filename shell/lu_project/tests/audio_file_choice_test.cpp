// What the audio file chooser inserts and what it refuses.
#include "lu_project/audio_file_choice.h"

#include <gmock/gmock.h>

namespace shell {
namespace {

using ::testing::ElementsAre;

// The folders "/S/" and "/s/" differ in case and still count as the same, so bare names are
// compared and b.wav meets the listed B.WAV.
TEST(AudioFileChoiceTest, WavesOfTheSourcesFolderGoInByNameAndRepeatsAreRefused)
{
    const AudioFileChoice choice =
        ChooseAudioEntries("/s/song.lu", {"/S/a.wav", "/S/b.wav"}, {"HELLO.WAV", "B.WAV"});
    EXPECT_EQ(choice.resultText, "a.wav");
    EXPECT_THAT(choice.duplicates, ElementsAre("b.wav"));
    EXPECT_EQ(RepeatedAudioMessage(choice.duplicates),
              "The following selected audio file is repeated,that file will be ignored!\rb.wav\r");
}

TEST(AudioFileChoiceTest, WavesOfAnotherFolderGoInWithTheirPaths)
{
    // The listed "a.wav" does not block "/o/a.wav", since full paths are compared here. The other
    // two picks are listed, one of them in different case.
    const AudioFileChoice choice =
        ChooseAudioEntries("/s/song.lu", {"/o/a.wav", "/o/b.wav", "/o/c.vpx"}, {"/O/C.VPX", "/o/b.wav", "a.wav"});
    EXPECT_EQ(choice.resultText, "/o/a.wav");
    EXPECT_EQ(RepeatedAudioMessage(choice.duplicates),
              "The following selected audio files are repeated,those files will be ignored!\r/o/b.wav\r/o/c.vpx\r");
    // The separator stands between entries, with none after the last.
    EXPECT_EQ(ChooseAudioEntries("/s/song.lu", {"/o/x.wav", "/o/y.wav"}, {}).resultText, "/o/x.wav\r/o/y.wav");
    // An empty choice returns before its first path is looked at.
    EXPECT_TRUE(ChooseAudioEntries("/s/song.lu", {}, {}).resultText.empty());
    EXPECT_TRUE(RepeatedAudioMessage({}).empty());
}

} // namespace
} // namespace shell
