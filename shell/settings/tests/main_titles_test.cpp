/*
 * Checks the titles made from the device settings, first as plain results for several file
 * contents, then through StartInProgramFolder, which also changes the application's version. The
 * program folder and the version are shared by the whole process, so the second group uses a
 * fixture that restores them.
 */
#include "settings/main_titles.h"

#include "paths/app_message.h"
#include "platform/paths.h"
#include "platform/recording_presenter.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(MainTitlesTest, TitleReplacesTheVersionOnlyWhenVersionIsTheFirst)
{
    struct Case {
        const char* ini;
        const char* version;
        const char* baseTitle;
    };
    // The second row shows that the key's case does not matter, that quotes around a value are
    // dropped and that TITLENAME replaces the family name. An empty TITLE, another VERSION and an
    // empty file all fall back to 0.01.
    const Case cases[] = {
        {"[INI]\r\nVERSION=0.01\r\nTITLE=Demo\r\n", "Demo", "VARLO40K - Demo"},
        {"[INI]\r\nversion=0.01\r\nTITLE=\"Demo 2\"\r\nTITLENAME=Bench\r\n", "Demo 2", "Bench - Demo 2"},
        {"[INI]\r\nVERSION=0.01\r\nTITLE=\r\n", "0.01", "VARLO40K - 0.01"},
        {"[INI]\r\nVERSION=0.02\r\nTITLE=Demo\r\n", "0.01", "VARLO40K - 0.01"},
        {"", "0.01", "VARLO40K - 0.01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        platform::TemporaryFolder folder;
        folder.Write("VARLO40K.INI", c.ini);
        const MainTitles titles = ReadMainTitles(platform::IniFile(folder / "VARLO40K.INI"));
        EXPECT_EQ(titles.versionText, c.version);
        EXPECT_EQ(titles.baseWindowTitle, c.baseTitle);
    }
}

// Remembers the program folder while it is constructed, before a test body changes it, and puts it
// back in the destructor together with version 0.01.
class StartInProgramFolderTest : public ::testing::Test {
protected:
    ~StartInProgramFolderTest() override
    {
        platform::SetProgramFolder(saved);
        SetApplicationVersion("0.01");
    }
    std::filesystem::path saved = platform::ProgramFolder();
    platform::TemporaryFolder folder;
    platform::ScopedRecordingPresenter messages;
};

TEST_F(StartInProgramFolderTest, EveryCaptionCarriesTheDeviceTitle)
{
    // The lower-case file name is found as well, although the settings are asked for as
    // VARLO40K.INI.
    folder.Write("varlo40k.ini", "[INI]\r\nVERSION=0.01\r\nTITLE=Demo\r\n");
    platform::SetProgramFolder(folder.Path());
    ASSERT_TRUE(StartInProgramFolder());
    EXPECT_EQ(ApplicationTitle(), "Varlo Developer Studio [Demo]");
}

TEST_F(StartInProgramFolderTest, AnUnknownProgramFolderEndsTheStart)
{
    // An empty path stands for a program folder that is not known.
    platform::SetProgramFolder({});
    EXPECT_FALSE(StartInProgramFolder());
    ASSERT_EQ(messages->Messages().size(), 1u);
    EXPECT_EQ(messages->Messages()[0].text, "Can't find VARLO40K.EXE path, please contact Varlo for HELP !!!");
    // The start ended before any TITLE was read, so the caption still has the version 0.01.
    EXPECT_EQ(messages->Messages()[0].caption, "Varlo Developer Studio [0.01]");
}

} // namespace
} // namespace shell
