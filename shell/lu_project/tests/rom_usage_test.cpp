// The ROM usage of a Lu source: its [files], its sound archive, its device.
#include "testsupport/test_folders.h"
#include "lu_project/rom_usage.h"

#include "platform/recording_presenter.h"
#include "platform/temporary_folder.h"

#include <gmock/gmock.h>

namespace shell {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

const fs::path kSamples = fs::path(testsupport::kSourceDir) / "samples";
const fs::path kWaves = fs::path(testsupport::kTestFixtures) / "tests" / "waves";

// Writes scripts and waves into a fresh folder and measures them against the sample device
// settings. The presenter records the message boxes, so tests can check both their text and their
// absence.
class RomUsageTest : public ::testing::Test {
protected:
    fs::path Source(const std::string& text) { return folder.Write("song.lu", text); }
    void CopyWave(const std::string& name, const fs::path& to)
    {
        // Lets a wave go into a subfolder such as "sub/TONE18.WAV" that does not exist yet.
        fs::create_directories((folder / to).parent_path());
        fs::copy_file(kWaves / name, folder / to);
    }
    // Each call writes song.lu again, so a test can measure several scripts in turn.
    RomUsage Usage(const std::string& text) { return ComputeRomUsage(Source(text), kSamples / "VARLO40K.INI"); }

    platform::ScopedRecordingPresenter presenter;
    platform::TemporaryFolder folder;
};

TEST_F(RomUsageTest, TheSampleScriptFitsItsDevice)
{
    const RomUsage usage = ComputeRomUsage(kSamples / "lu" / "sample.lu", kSamples / "VARLO40K.INI");
    EXPECT_EQ(usage.text, "In Use 3746B / Total 65536B");
    // 65536 / 100 = 655 and 3746 / 100 = 37; nine tenths of the total is about 58982, far above
    // the use.
    const RomUsageBarState bar = RomUsageBarOf(usage);
    EXPECT_EQ(bar.maximum, 655);
    EXPECT_EQ(bar.position, 37);
    EXPECT_FALSE(bar.nearlyFull);
}

// Relative entries are taken in the source's folder, with either separator.
TEST_F(RomUsageTest, FilesAreCountedFromTheSourcesFolder)
{
    CopyWave("TONE16.WAV", "TONE16.WAV");
    CopyWave("TONE18.WAV", "sub/TONE18.WAV");
    // Three entries count 8000 each: one in other case, one with a backslash, and one absolute
    // path to the first wave again, as repeats are not merged. The absent wave adds nothing and
    // shows no message.
    const RomUsage usage = Usage("[DEVICE]\nTQ40K12S\n[FILES]\ntone16.wav\nsub\\TONE18.WAV\n" +
                                 (folder / "TONE16.WAV").string() + "\nabsent.wav\n");
    EXPECT_EQ(usage.used, 24000u);
    EXPECT_EQ(usage.total, 65536u);
    EXPECT_EQ(usage.text, "In Use 24000B / Total 65536B");
    EXPECT_TRUE(presenter->Texts().empty());
}

TEST_F(RomUsageTest, WithoutDeviceTheTextStaysAndTheRangeIsEmpty)
{
    CopyWave("TONE16.WAV", "TONE16.WAV");
    const RomUsage usage = Usage("[FILES]\nTONE16.WAV\n");
    EXPECT_EQ(usage.used, 8000u);
    // The use is still computed without a device; just the text is left unset.
    EXPECT_EQ(usage.text, std::nullopt);
    const RomUsageBarState bar = RomUsageBarOf(usage);
    EXPECT_EQ(bar.maximum, 0);
    EXPECT_EQ(bar.position, 0);

    // A device the settings file lacks has no ROM.
    EXPECT_EQ(Usage("[Device]\nNOSUCH\n[FILES]\nTONE16.WAV\n").text, "In Use 8000B / Total 0B");
}

// The total is 8000 from [files] and 16000 from the waves the archive's list names.
TEST_F(RomUsageTest, TheArchivesListedWavesAreCounted)
{
    fs::copy_file(kWaves / "VOICES.SDZ", folder / "VOICES.SDZ");
    CopyWave("TONE16.WAV", "TONE16.WAV");
    const RomUsage usage = Usage("[Device]\nTQ40K12S\n[sdfiles]\nVOICES.SDZ\n[files]\nTONE16.WAV\n");
    EXPECT_EQ(usage.used, 24000u); // File3 lies past FileNum
    // Unpacking leaves the archive's waves in the source's folder.
    EXPECT_TRUE(fs::exists(folder / "SDA.WAV"));
    EXPECT_TRUE(presenter->Texts().empty());
}

// Covers both early returns: first the archive itself is absent, then it unpacks but holds no list
// under its own name.
TEST_F(RomUsageTest, AMissingArchiveOrListIsShownAndCountsNothing)
{
    EXPECT_EQ(Usage("[Device]\nTQ40K12S\n[sdfiles]\nGONE.SDZ\n").used, 0u);
    EXPECT_THAT(presenter->Texts(), ElementsAre("error - the file \"" + (folder / "GONE.SDZ").string() +
                                                "\" defined in [sdfiles] section does not exist."));
    // Clears the first message so that the next check sees the second alone.
    presenter->Clear();
    fs::copy_file(kWaves / "VOICES.SDZ", folder / "OTHER.SDZ"); // its list is VOICES.sdf
    // The archive is examined even though this script has no [Device].
    EXPECT_EQ(Usage("[sdfiles]\nOTHER.SDZ\n").used, 0u);
    EXPECT_THAT(presenter->Texts(), ElementsAre("error - the file \"" + (folder / "OTHER.sdf").string() +
                                                "\" defined in [sdfiles] section does not exist."));
}

TEST_F(RomUsageTest, TheBarTurnsRedPastNineTenths)
{
    struct Case {
        uint64_t used, total;
        int maximum, position;
        bool red;
    };
    // 900 of 1000 is exactly nine tenths and stays normal, while 901 does not. Use beyond the
    // total stops at the maximum. With a total of 0 any use at all counts as nearly full, but 0 of
    // 0 does not.
    const Case cases[] = {
        {900, 1000, 10, 9, false}, {901, 1000, 10, 9, true}, {5000, 1000, 10, 10, true}, {0, 0, 0, 0, false},
        {1, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        const RomUsageBarState bar = RomUsageBarOf({c.used, c.total, {}});
        EXPECT_EQ(bar.maximum, c.maximum) << c.used << "/" << c.total;
        EXPECT_EQ(bar.position, c.position) << c.used << "/" << c.total;
        EXPECT_EQ(bar.nearlyFull, c.red) << c.used << "/" << c.total;
    }
}

} // namespace
} // namespace shell
