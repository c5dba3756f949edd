// The module manager over the stand-in modules: loading and its messages,
// the connect and its register list, the keyboard panel's window.
#include "emulator/module_manager.h"

#include "testsupport/test_folders.h"

#include "paths/app_message.h"
#include "platform/recording_presenter.h"
#include "platform/shared_library.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

namespace debugger {
namespace {

namespace fs = std::filesystem;

// Created and shown only ever grow, while exists follows the latest Create or Destroy, so a test
// can tell a replaced panel (created 2) from one that stayed.
class CountingPanelHost : public KeyboardPanelHost {
public:
    uintptr_t Create(std::function<void(int, int)>) override
    {
        ++created;
        exists = true;
        // Any nonzero handle will do here: no window stands behind it and FitPanel ignores it.
        return 0x1234;
    }
    void Show() override { ++shown; }
    void Destroy() override { exists = false; }
    void FitPanel(uintptr_t, int, int) override {}
    int created = 0, shown = 0;
    bool exists = false;
};

// The paths use backslashes and .DLL names, though the simulator on disk is DLL/luemu_sim.so, so a
// successful load also covers that translation.
constexpr const char* kModules = "[SimulatorModule]\r\nSimulator=DLL\\luemu_sim.DLL\r\nChipInfo=DLL\\luemu_chip.DLL\r\n"
                                 "KeyboardPanel-Module=DLL\\luemu_kbd.DLL\r\n";
constexpr const char* kProfile = "[Profile]\r\nItems=3\r\nRegisterItem=1\r\n"
                                 "[Registers]\r\nCount=2\r\nName0=A\r\nValue0=5\r\nName1=PC\r\nValue1=0\r\n";

class ModuleManagerTest : public ::testing::Test {
protected:
    ModuleManagerTest()
    {
        // Makes the relative DLL paths of the settings resolve inside the temporary folder, which
        // the manager gets as its base.
        fs::create_directory_symlink(fs::path(testsupport::kProgramDir) / "DLL", folder / "DLL");
        SetDeviceSettings(kModules);
        folder.Write("TQ40K.PRF", kProfile);
        folder.Write("keys.kbd", "KEY1\r\n");
        Count("reset");
    }
    // Writes over the same file, which Load passes on by path, so a test changes the settings
    // before it calls Load.
    void SetDeviceSettings(const std::string& text) { deviceSettings = folder.Write("VARLO40K.INI", text).string(); }
    bool Load(std::optional<std::string> keyboard = std::nullopt)
    {
        return manager.LoadModules(deviceSettings, (folder / "TQ40K.PRF").string(), keyboard);
    }
    // The simulator stand-in's test counts.
    long Count(const char* what)
    {
        // Opened once and kept for the fixture's life. The manager reaches the same file through
        // the DLL link, so these counts reflect the manager's own calls.
        if (!simulatorLibrary)
            simulatorLibrary = platform::SharedLibrary::Open(fs::path(testsupport::kProgramDir) / "DLL" / "luemu_sim.so", nullptr);
        return simulatorLibrary->Get<long (*)(const char*)>("LuEmuSim_Count")(what);
    }

    platform::TemporaryFolder folder;
    platform::ScopedRecordingPresenter messages;
    std::string deviceSettings;
    CountingPanelHost panels;
    std::unique_ptr<platform::SharedLibrary> simulatorLibrary;
    // Declared last because it takes the folder's path and the panel host; it is therefore
    // destroyed first, while both, and the message recorder, still stand.
    ModuleManager manager{folder.Path(), panels};
};

TEST_F(ModuleManagerTest, AnEmptySimulatorSettingSaysBothFailures)
{
    SetDeviceSettings("[SimulatorModule]\r\nSimulator=\r\n");
    EXPECT_FALSE(Load());
    const std::vector<platform::RecordingPresenter::Message> shown = messages->Messages();
    // Asserted, not expected, since the lines below index both entries.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "Failed to load module - " + folder.Path().string() + "/");
    EXPECT_EQ(shown[0].caption, "CreateInstance");
    EXPECT_EQ(shown[0].style, platform::kMsgIconError);
    EXPECT_EQ(shown[1].text, "Failed to load " + folder.Path().string() + "/!");
    EXPECT_EQ(shown[1].caption, shell::ApplicationTitle());
    EXPECT_EQ(shown[1].style, platform::kMsgIconQuestion);
}

// NOWHERE does not exist, so only the link placed directly in the folder can satisfy the load, and
// the first miss must stay silent.
TEST_F(ModuleManagerTest, AModuleMissingAtItsPathLoadsFromTheProgramFolder)
{
    fs::create_symlink(fs::path(testsupport::kProgramDir) / "DLL" / "luemu_sim.so", folder / "luemu_sim.so");
    SetDeviceSettings("[SimulatorModule]\r\nSimulator=NOWHERE\\luemu_sim.DLL\r\nChipInfo=DLL\\luemu_chip.DLL\r\n");
    EXPECT_TRUE(Load());
    EXPECT_TRUE(messages->Messages().empty());
}

// The connect test loads these same settings without a keyboard file, so the missing file alone
// causes this failure.
TEST_F(ModuleManagerTest, TheKeyboardPanelNeedsItsFile)
{
    EXPECT_FALSE(Load((folder / "missing.kbd").string()));
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Kbd file is not exist!"});
}

TEST_F(ModuleManagerTest, AConnectOffersEachChipItemTwiceAndTakesTheRegisters)
{
    ASSERT_TRUE(Load());
    ASSERT_TRUE(manager.SimLoadImage((fs::path(testsupport::kProgramDir) / "SPHTST.OK").string()));
    ASSERT_TRUE(manager.ConnectModules(std::nullopt));
    // The profile's Items=3, each offered twice: 3 * 2 = 6.
    EXPECT_EQ(Count("items"), 6);
    ASSERT_EQ(manager.GetItemCount(), 2u);
    EXPECT_STREQ(manager.GetItemName(1), "PC");
    // Starts at 0 because a call for an index without an item writes nothing; the 5 can then come
    // only from Value0.
    uint32_t value = 0;
    manager.GetItemInitialValue(0, &value);
    EXPECT_EQ(value, 5u);
    // Two registers take indexes 0 and 1, so 2 is the first past the end.
    EXPECT_EQ(manager.GetItemName(2), nullptr);
    EXPECT_TRUE(messages->Messages().empty());

    // Without a module the register list is gone.
    manager.UnloadModules();
    EXPECT_EQ(manager.GetItemCount(), 0u);
}

// RegisterItem=-1 picks no item. Loading and the image still succeed, so the failure belongs to
// the connect alone.
TEST_F(ModuleManagerTest, WithoutARegisterSourceTheConnectFailsSilently)
{
    folder.Write("TQ40K.PRF", "[Profile]\r\nItems=2\r\nRegisterItem=-1\r\n");
    ASSERT_TRUE(Load());
    ASSERT_TRUE(manager.SimLoadImage((fs::path(testsupport::kProgramDir) / "SPHTST.OK").string()));
    EXPECT_FALSE(manager.ConnectModules(std::nullopt));
    EXPECT_TRUE(messages->Messages().empty());
}

TEST_F(ModuleManagerTest, AMissingImageIsSaidAndAConnectAfterStopShowsANewPanel)
{
    const std::string keys = (folder / "keys.kbd").string();
    ASSERT_TRUE(Load(keys));
    EXPECT_FALSE(manager.SimLoadImage((folder / "none.BIN").string()));
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"The simulator found no ROM image: " +
                                                          (folder / "none.BIN").string() + " (build the script first)"});
    // Drops the missing-image text, so that the check near the end sees only what the later
    // connects say.
    messages->Clear();
    ASSERT_TRUE(manager.SimLoadImage((fs::path(testsupport::kProgramDir) / "SPHTST.OK").string()));
    ASSERT_TRUE(manager.ConnectModules(keys));
    EXPECT_EQ(panels.created, 1);
    EXPECT_EQ(panels.shown, 1);
    EXPECT_EQ(Count("panels"), 1) << "registered with the simulator";
    manager.StopSimulator();
    EXPECT_FALSE(panels.exists);
    EXPECT_EQ(Count("stops"), 1);
    // Neither the modules nor the image are loaded again: both outlast StopSimulator, and only the
    // panel has to be made anew.
    ASSERT_TRUE(manager.ConnectModules(keys));
    EXPECT_EQ(panels.created, 2);
    EXPECT_TRUE(panels.exists);

    // An empty keyboard file fails the panel's check: its text, and no window stays.
    folder.Write("keys.kbd", "");
    // The connect still succeeds, as a panel that fails its check does not take the simulator down
    // with it.
    EXPECT_TRUE(manager.ConnectModules(keys));
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"The keyboard file holds no keys."});
    EXPECT_FALSE(panels.exists);
    // One for each of the two connects with a good file; the failed panel was never shown.
    EXPECT_EQ(panels.shown, 2);
}

} // namespace
} // namespace debugger
