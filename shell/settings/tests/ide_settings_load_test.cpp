/*
 * Checks how the device settings are read into DeviceIniOptions, and that start-up stops when the
 * audio library cannot be bound. The second test uses a host that counts its calls, so it can tell
 * which steps ran before the failure, and a recorder that catches the message shown.
 */
#include "settings/ide_settings_load.h"
#include "settings/device_options.h"
#include "platform/recording_presenter.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(DeviceOptionsTest, IniSectionIsReadWithItsDefaults)
{
    platform::TemporaryFolder folder;
    folder.Write("VARLO40K.INI", "[INI]\r\nHighClock=4096\r\nSplittingBin=4m\r\nCode_OverWrite=warning\r\n"
                                 "ORG_Protect=Off\r\nZAV2UVI=yes\r\nDownLoad=C:\\rom\\a.bin\r\n"
                                 "[TQ40K]\r\nCPU_TYPE=TQ40\r\n");
    platform::IniFile device(folder / "VARLO40K.INI");
    DeviceIniOptions options = ReadDeviceIniOptions(device);
    EXPECT_EQ(options.highClock, 4096);
    // LowClock is not in the file and reads as 0.
    EXPECT_EQ(options.lowClock, 0);
    // "4m" yields its leading number, 4.
    EXPECT_EQ(options.splittingBin, 4);
    EXPECT_EQ(options.codeOverWrite, 3);
    // "Off" is none of the protect words, so ORG_Protect gets its default, 0, while "warning"
    // above gives 3.
    EXPECT_EQ(options.orgProtect, 0);
    EXPECT_TRUE(options.zav2UviLog);
    EXPECT_EQ(options.downLoad, "C:\\rom\\a.bin");
    EXPECT_EQ(ReadDeviceCpuType(device, "tq40k"), "TQ40");
    EXPECT_EQ(ReadDeviceCpuType(device, "OTHER"), "");

    platform::TemporaryFolder empty;
    platform::IniFile none(empty / "VARLO40K.INI");
    // With no file at all Code_OverWrite becomes 1, the number that ParseProtectMode has for
    // Disable.
    EXPECT_EQ(ReadDeviceIniOptions(none).codeOverWrite, 1);
}

// Counts the reset apart from the three later steps, so that a test can see on which side of the
// library binding the start ended.
class CountingHost : public SettingsStartupHost {
public:
    int resets = 0;
    int later = 0;
    void ResetStartState() override { ++resets; }
    void EnableErrorLogIfAsked() override { ++later; }
    void ReopenLastProject() override { ++later; }
    void PrepareAssemblerTables() override { ++later; }
};

TEST(IdeSettingsLoadTest, StartUpEndsWhenVawenCannotBeBound)
{
    platform::TemporaryFolder folder;
    folder.Write("VARLO40K.INI", "[DATE]\r\n");
    platform::ScopedRecordingPresenter recorder;
    CountingHost host;
    IdeSettings settings(folder.Path());
    EXPECT_FALSE(LoadIdeSettings(folder.Path(), host, settings));
    // The message joins a fixed first line with the loader's own reason, which names the full path
    // tried.
    EXPECT_EQ(recorder->Texts(), std::vector<std::string>{"error A000243: failed to load vawen.DLL\n" +
                                                          (folder / "DLL/vawen.so").string() +
                                                          ": cannot open shared object file: No such file or directory"});
    // The reset precedes the binding, so it has happened even though the start failed.
    EXPECT_EQ(host.resets, 1);
    EXPECT_EQ(host.later, 0);
}

} // namespace
} // namespace shell
