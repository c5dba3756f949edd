// The entries of the conversion dialogs over scripted answers, and the names
// the dialogs show.
#include "build_paths.h"
#include "dialogs/conversion_dialogs.h"
#include "dialogs/dialog_entries.h"
#include "dialogs/dialog_names.h"
#include "host_double.h"

#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vawen::test {
namespace {

// Plays the user: a test assigns a public member, and the matching override hands it back as the
// user's answer. Left alone, both optionals are empty and the wave split result is cancel, so an
// unscripted dialog counts as cancelled.
class ScriptedDialogs : public ConversionDialogs {
public:
    std::optional<std::string> midiFile;
    std::optional<BinSplitChoice> binSplit;
    int waveSplitResult = kDialogCancel;
    bool failing = false;

    // The comma operator runs Failing() first, only for its possible throw, and then yields the
    // scripted field. The other two overrides work the same way.
    std::optional<std::string> ChooseMidiFile() override { return Failing(), midiFile; }
    std::optional<BinSplitChoice> ChooseBinSplit() override { return Failing(), binSplit; }
    int ShowWaveSplit() override { return Failing(), waveSplitResult; }

private:
    void Failing() const
    {
        if (failing)
            throw std::runtime_error("disk gone");
    }
};

// The constructor body runs once the members exist, and the destructor body before they are
// destroyed. The installed pointer therefore never outlives the dialogs it points to.
class DialogEntries : public ::testing::Test {
protected:
    DialogEntries() { InstallConversionDialogs(&dialogs); }
    ~DialogEntries() override { InstallConversionDialogs(nullptr); }

    ScriptedDialogs dialogs;
    platform::TemporaryFolder folder;
    // A marker text: an entry that answers cancel must leave the caller's buffer as it was, and
    // the tests compare against this word.
    char binPath[WAVE_HOST_PATH_BUFFER_SIZE] = "untouched";
};

TEST_F(DialogEntries, WithoutDialogsEveryEntryAnswersCancelled)
{
    // The fixture has already installed its own dialogs, so they have to be taken out first.
    InstallConversionDialogs(nullptr);
    EXPECT_EQ(ShowZav2UviDialog(), nullptr);
    EXPECT_EQ(ShowBinSplitDialog(binPath), kDialogCancel);
    EXPECT_STREQ(binPath, "untouched");
    EXPECT_EQ(ShowWaveSplitDialog(), kDialogCancel);
}

TEST_F(DialogEntries, TheMidiPathComesWholeOrNotAtAll)
{
    // The longest path that still fits the host's buffer, one byte being left for the terminating
    // null. One more character, as in the last case, must give null and not a shortened path.
    const std::string longest(WAVE_HOST_PATH_BUFFER_SIZE - 1, 'a');
    struct Case {
        std::optional<std::string> chosen;
        // Null here means that the entry must return null. The third case points into longest,
        // which outlives the table.
        const char* answer;
    } cases[] = {
        {std::nullopt, nullptr},
        {"/songs/SONG.MID", "/songs/SONG.MID"},
        {longest, longest.c_str()},
        {longest + "a", nullptr},
    };
    for (const Case& c : cases) {
        dialogs.midiFile = c.chosen;
        const char* answer = ShowZav2UviDialog();
        if (c.answer)
            EXPECT_STREQ(answer, c.answer);
        else
            EXPECT_EQ(answer, nullptr) << c.chosen.value_or("Cancel").size();
    }
}

TEST_F(DialogEntries, OkSplitsTheImageByTheChosenSizeAndNamesItForTheHost)
{
    // Indexed by the dialog's type: type 0 makes parts of 0x20000 bytes (128 KB) and each further
    // type doubles that, up to 1 MB for type 3.
    const size_t partSizes[] = {0x20000, 0x40000, 0x80000, 0x100000};
    for (unsigned type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        // A fresh folder for each size, so that the parts and the log of the previous round can't
        // satisfy the checks of this one.
        platform::TemporaryFolder images;
        // One byte more than a part holds forces a second file: the first comes out full and the
        // second with a single byte.
        images.Write("GAME.BIN", std::string(partSizes[type] + 1, 'x'));
        // Typed in another case, the image is found and named as it is on disk.
        dialogs.binSplit = BinSplitChoice{(images / "game.bin").string(), type};
        EXPECT_EQ(ShowBinSplitDialog(binPath), kDialogOk);
        EXPECT_EQ(std::string(binPath), (images / "GAME.BIN").string());
        EXPECT_EQ(images.Read("GAME.bn1").size(), partSizes[type]);
        EXPECT_EQ(images.Read("GAME.bn2").size(), 1u);
        const std::string log = images.Read("Error#XO.log");
        EXPECT_NE(log.find("Transfer OK!! There are 2 files.\r\n"), std::string::npos) << log;
    }
}

TEST_F(DialogEntries, CancelOrAnImagePathTooLongForTheHostRunsNothing)
{
    dialogs.binSplit = std::nullopt;
    EXPECT_EQ(ShowBinSplitDialog(binPath), kDialogCancel);
    EXPECT_STREQ(binPath, "untouched");

    // Grows the path in steps of 100 characters until the folder alone fills the host's buffer. A
    // single long name wouldn't do, since file systems commonly limit one component to about 255
    // bytes.
    std::filesystem::path deep = folder.Path();
    while (deep.string().size() < WAVE_HOST_PATH_BUFFER_SIZE)
        deep /= std::string(100, 'd');
    std::filesystem::create_directories(deep);
    // Type 1 splits at 0x40000 (262144) bytes, so this image of 300000 would give two parts if the
    // split ran. The missing log and first part then show that the path was refused before any
    // work.
    std::ofstream(deep / "GAME.BIN") << std::string(300000, 'x');
    dialogs.binSplit = BinSplitChoice{(deep / "GAME.BIN").string(), 1};
    EXPECT_EQ(ShowBinSplitDialog(binPath), kDialogCancel);
    EXPECT_STREQ(binPath, "untouched");
    EXPECT_FALSE(std::filesystem::exists(deep / "Error#XO.log"));
    EXPECT_FALSE(std::filesystem::exists(deep / "GAME.bn1"));
}

TEST_F(DialogEntries, WaveSplitAnswersTheDialogsResult)
{
    for (int result : {kDialogOk, kDialogCancel}) {
        dialogs.waveSplitResult = result;
        EXPECT_EQ(ShowWaveSplitDialog(), result);
    }
}

// The host calls the entries as C: nothing may be thrown back at it.
TEST_F(DialogEntries, AFailureInADialogIsToldAndAnsweredAsCancel)
{
    HostDouble& host = BindHostDouble(AUDIO_TEST_PROGRAM_DIR);
    dialogs.failing = true;
    // Every scripted answer is a successful one, so the null and the cancels below can only come
    // from the exception.
    dialogs.midiFile = "/songs/SONG.MID";
    dialogs.binSplit = BinSplitChoice{(folder / "GAME.BIN").string(), 1};
    dialogs.waveSplitResult = kDialogOk;
    EXPECT_EQ(ShowZav2UviDialog(), nullptr);
    EXPECT_EQ(ShowBinSplitDialog(binPath), kDialogCancel);
    EXPECT_STREQ(binPath, "untouched");
    EXPECT_EQ(ShowWaveSplitDialog(), kDialogCancel);
    // One message for each entry, in call order: the dialog's name followed by the text of the
    // exception.
    EXPECT_EQ(host.prints, (std::vector<std::string>{"Failed to show the ZAV2UVI dialog: disk gone.",
                                                      "Failed to show the Split .BIN dialog: disk gone.",
                                                      "Failed to show the Wave Split dialog: disk gone."}));
}

TEST(DialogNames, TheMldNameIsTheHostsAnswer)
{
    BindHostDouble(AUDIO_TEST_PROGRAM_DIR);
    EXPECT_EQ(MldNameFor("/songs/SONG.MID"), "/songs/SONG.MLD");
    EXPECT_EQ(MldNameFor("C:\\A\\SONG.MID"), "C:/A/SONG.MLD");
    EXPECT_EQ(MldNameFor("song"), "song.MLD");

    // A second host whose table has no callback for changing the extension. The word must be
    // cleared before binding, and the name then comes back empty instead of being made up locally.
    HostDouble withoutCallback;
    std::vector<uintptr_t> table = withoutCallback.Table();
    table[WAVE_HOST_WORD_CHANGE_FILE_EXT] = 0;
    ASSERT_EQ(BindWaveHost(table.data(), AUDIO_TEST_PROGRAM_DIR), 1);
    EXPECT_EQ(MldNameFor("/songs/SONG.MID"), "");
    BindHostDouble(AUDIO_TEST_PROGRAM_DIR); // no kept pointer into the table above
}

TEST(DialogNames, WaveSplitNamesFollowTheBaseName)
{
    // The letter goes in before the last dot of the file name, so "a.b.wav" gives "a.bL.wav". A
    // dot in a folder name doesn't count: "/x.y/VOICE" has no extension and gets the letter at its
    // end. Backslashes are kept, unlike in the MLD names above.
    struct Case {
        const char* wave;
        const char* left;
        const char* right;
    } cases[] = {
        {"/x/VOICE.WAV", "/x/VOICEL.WAV", "/x/VOICER.WAV"},
        {"C:\\A\\voice.wav", "C:\\A\\voiceL.wav", "C:\\A\\voiceR.wav"},
        {"/x.y/VOICE", "/x.y/VOICEL", "/x.y/VOICER"},
        {"/x/a.b.wav", "/x/a.bL.wav", "/x/a.bR.wav"},
    };
    for (const Case& c : cases) {
        WaveSplitNames names = WaveSplitNamesFor(c.wave);
        EXPECT_EQ(names.left, c.left) << c.wave;
        EXPECT_EQ(names.right, c.right) << c.wave;
    }
}

} // namespace
} // namespace vawen::test
