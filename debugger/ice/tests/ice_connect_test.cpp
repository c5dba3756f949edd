// Connecting to the ICE and downloading the build: the full connect at a
// session's start, the light one after a download, and where the program
// counter then stands.
#include "ice_fixture.h"

#include "paths/app_message.h"

namespace debugger {
namespace {

using testing_pelcon::Line;

// Drives detection and download against the simulated device and checks the transfers, the
// messages shown and the program counter left behind. Tests that need a particular device build
// their own fixture from a configuration text, while the others share the default one. Detection
// comes before the download, and StartOn performs both after building the source.
class IceConnectTest : public ::testing::Test, public IceFixture {};

TEST_F(IceConnectTest, AFullConnectBuildsTheTableAndChecksTheIdentity)
{
    EXPECT_FALSE(ice.RegisterTable().Built());
    ASSERT_TRUE(ice.Detect());
    EXPECT_TRUE(ice.RegisterTable().Built());
    EXPECT_EQ(ice.RegisterTable().Rows().size(), 91u);
    EXPECT_EQ(run.usbIceConnected, 1);
    EXPECT_TRUE(ice.State().fullConnect) << "only a run, a step or a download clears it";
    EXPECT_EQ(Count(TransfersAfter(0), Line('W', 64, {0x03, 0x01, 0x01, 0x01})), 1u) << "the identity is read";
    EXPECT_TRUE(messages->Messages().empty());
}

TEST(IceConnect, AWrongIdentityFailsTheConnect)
{
    // The configured identity comes back in the first message, and the general interface failure
    // follows it.
    IceFixture fixture("[Device0]\nIdentity=0x27\n");
    EXPECT_FALSE(fixture.ice.Detect());
    EXPECT_EQ(fixture.messages->Texts(), (std::vector<std::string>{"Device ID is Invalid : 0x27",
                                                                   "Link ICE Interface Fail ,Please Use Hardware Chip Reset !!!"}));
}

TEST(IceConnect, WithoutAnIceTheConnectFailsQuietly)
{
    IceFixture fixture("[Pelcon]\nDevices=0\n");
    EXPECT_FALSE(fixture.ice.Detect());
    // The reason stays in the link's last error and no message is shown.
    EXPECT_EQ(fixture.link.LastError(), "USB device can't open !!!");
    EXPECT_TRUE(fixture.messages->Messages().empty());
}

TEST_F(IceConnectTest, TheDemoIsOneFrameAndStandsAtAddressZero)
{
    run.usbDeviceChanged = 1;
    // A nonzero start makes the later zero proof that the download moved the program counter.
    sim.pc = 7;
    ASSERT_TRUE(program.Build(DemoSource()));
    // 31 words are 62 bytes, so the image fits one 64-byte transfer.
    ASSERT_EQ(program.CodeImage().size(), 31u);
    ASSERT_TRUE(ice.Detect());
    ASSERT_TRUE(ice.DownloadProgram());
    const std::vector<std::string> transfers = TransfersAfter(0);
    EXPECT_EQ(Count(transfers, "W 64: 06"), 1u);
    EXPECT_EQ(Count(transfers, "W 6: 03 03 03 48"), 0u) << "no word goes through register 0x12";
    EXPECT_EQ(sim.pc, 0);
    EXPECT_EQ(ice.State().pcCopy, 0u);
    EXPECT_FALSE(ice.State().fullConnect);
    EXPECT_EQ(run.usbDeviceChanged, 0);
    EXPECT_EQ(runWindow.calls, (std::vector<std::string>{"begin 64", "end"}));
}

TEST_F(IceConnectTest, TheProgramCounterGoesToTheCursorLine)
{
    ASSERT_TRUE(StartOn(DemoSource()));
    run.runToLine = 21; // INCA
    ASSERT_TRUE(ice.SetPcToLine());
    EXPECT_EQ(ice.State().pcCopy, 10u);
    uint32_t pc = 0;
    ASSERT_TRUE(link.ReadPc(&pc));
    EXPECT_EQ(pc, 10u);
    // A line without code sends the program counter to address 0.
    run.runToLine = 2; // a comment line
    ASSERT_TRUE(ice.SetPcToLine());
    EXPECT_EQ(ice.State().pcCopy, 0u);
}

TEST_F(IceConnectTest, AfterALuBuildTheConnectRunsToTheInitLabel)
{
    run.lastBuildWasLu = 1;
    // Each NOP takes one word, so @@SCANKEY1 falls at address 1 and @@_INIT at 3, the two values
    // checked below.
    ASSERT_TRUE(StartOn("TQ40K12S\nPROGRAM\n\tNOP\n@@SCANKEY1:\n\tNOP\n\tNOP\n@@_INIT:\n\tNOP\n\tJMP\t@@SCANKEY1\n"));
    EXPECT_EQ(sim.pc, 3);
    EXPECT_EQ(ice.State().keyScanAddress, 1u);
    EXPECT_FALSE(ice.State().runToInit);
    EXPECT_FALSE(ice.HasBreakpointAt(3)) << "the temporary breakpoint is gone";
    const std::vector<std::string> transfers = TransfersAfter(0);
    // Bytes travel with their bits reversed: 0x4C, register 12, becomes 0x32, and address 3
    // becomes 0xC0.
    EXPECT_EQ(Count(transfers, Line('W', 8, {0x03, 0x05, 0x05, 0x32, 0x80, 0x00, 0x00, 0xC0})), 1u) << "register 12 armed at 3";
    EXPECT_EQ(transfers.back().rfind("R 16:", 0), 0u);
}

} // namespace
} // namespace debugger
