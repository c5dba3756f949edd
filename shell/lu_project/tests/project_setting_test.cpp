// The Lu source's own settings file as the Project Setting dialog reads and writes it.
#include "lu_project/project_setting.h"

#include "platform/recording_presenter.h"
#include "platform/temporary_folder.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

namespace shell {
namespace {

// Reads in binary mode so that line ends are compared as written.
std::string Read(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The target is only a name in a fresh folder; no t.asm is created, as the settings code uses just
// its path.
class ProjectSettingTest : public ::testing::Test {
protected:
    std::string Target() const { return (folder / "t.asm").string(); }

    platform::ScopedRecordingPresenter presenter;
    platform::TemporaryFolder folder;
};

TEST_F(ProjectSettingTest, DefaultsAndThePanelOfTheCpu)
{
    // An empty target returns before the default panel is built, so even that path is empty.
    const ProjectSettingData none = LoadProjectSetting("", "/prog/", "TQ40K");
    EXPECT_TRUE(none.targetFile.empty());
    EXPECT_TRUE(none.panelFile.empty());
    EXPECT_FALSE(none.useEmulator || none.useKeyboard);

    // There is no t.prj yet, so the choices are off and the panel comes from the program folder
    // and the CPU.
    const ProjectSettingData data = LoadProjectSetting(Target(), "/prog/", "TQ40K");
    EXPECT_EQ(data.targetFile, (folder / "t.bin").string());
    EXPECT_FALSE(data.useEmulator || data.useKeyboard);
    EXPECT_EQ(data.panelFile, "/prog/Template/KBDFiles/TQ40K/KeyboardPanel.kbd");

    // UseKeyboard=2 checks that a number other than 1 also means on.
    folder.Write("t.prj", "[General]\r\nUseEmulator=1\r\n[Simulator]\r\nUseKeyboard=2\r\nKbdFilePathName=/k/p.kbd\r\n");
    const ProjectSettingData stored = LoadProjectSetting(Target(), "/prog/", "TQ40K");
    EXPECT_TRUE(stored.useEmulator);
    EXPECT_TRUE(stored.useKeyboard);
    EXPECT_EQ(stored.panelFile, "/k/p.kbd");
}

TEST_F(ProjectSettingTest, OkWritesTheChoicesAndKeepsTheRest)
{
    // [SimulatorModule] begins like [Simulator] and must not be taken for it. The old panel path
    // is replaced where it stands, the new key follows it, and the absent [General] is added at
    // the end.
    folder.Write("t.prj", "[SimulatorModule]\r\nModule=x\r\n[Simulator]\r\nKbdFilePathName=/old.kbd\r\n");
    ProjectSettingData data;
    data.useKeyboard = true;
    ASSERT_TRUE(SaveProjectSetting(Target(), data));
    EXPECT_EQ(Read(folder / "t.prj"), "[SimulatorModule]\r\nModule=x\r\n[Simulator]\r\nKbdFilePathName=" +
                                          (folder / "t.kbd").string() +
                                          "\r\nUseKeyboard=1\r\n[General]\r\nUseEmulator=0\r\n");

    // Starts from empty data, so the panel path read back below can only come from the first save.
    data = {};
    data.useEmulator = true;
    ASSERT_TRUE(SaveProjectSetting(Target(), data));
    const ProjectSettingData read = LoadProjectSetting(Target(), "/prog/", "TQ40K");
    EXPECT_TRUE(read.useEmulator);
    EXPECT_FALSE(read.useKeyboard);
    EXPECT_EQ(read.panelFile, (folder / "t.kbd").string()); // written only with the keyboard
}

TEST_F(ProjectSettingTest, NothingIsWrittenWithoutATarget)
{
    ProjectSettingData data;
    data.useKeyboard = true;
    // False without a message: the empty target is turned away before a write could fail.
    EXPECT_FALSE(SaveProjectSetting("", data));
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    EXPECT_TRUE(presenter->Texts().empty());
}

} // namespace
} // namespace shell
