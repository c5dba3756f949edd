// The ICE link's frames as the stand-in receives them, its connection and
// its failures.
#include "build_paths.h"
#include "ice_link_fixture.h"

#include "paths/app_message.h"
#include "platform/shared_library.h"
#include "platform/temporary_folder.h"

#include <chrono>

namespace debugger {
namespace {

using testing_pelcon::Line;

// Each TEST_F gets a fresh link this way; tests that need another identity or program folder build
// an IceLinkFixture themselves.
class IceLinkTest : public ::testing::Test, public IceLinkFixture {};

TEST(ReverseBits, Bit0TravelsAsBit7)
{
    EXPECT_EQ(ReverseBits(0x01), 0x80);
    EXPECT_EQ(ReverseBits(0xB0), 0x0D);
    EXPECT_EQ(ReverseBits(0x8E), 0x71);
    uint8_t bytes[3] = {0x01, 0x23, 0x45};
    // Only the bits within a byte turn round; the bytes keep their places, so 0x01 stays first as
    // 0x80.
    ReverseBitsInBuffer(bytes, 3);
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 3), (std::vector<uint8_t>{0x80, 0xC4, 0xA2}));
}

TEST_F(IceLinkTest, RegisterWritesSendTheirBytesReversed)
{
    ASSERT_TRUE(link.EnsureConnected());
    EXPECT_EQ(run.usbIceConnected, 1);
    EXPECT_EQ(link.InterfaceState(), kIceOverUsb);
    const size_t before = pelcon.Transcript().size();
    ASSERT_TRUE(link.WriteRegister(0x02, 0xB0, 1));
    ASSERT_TRUE(link.WriteRegister(0x11, 0x012345, 3));
    // In a write frame the second and third bytes both hold the number of data bytes plus one for
    // the register number: 2 for one byte, 4 for three. Register 0x11 travels as 0x88, and the
    // value follows with its high byte first, 01 23 45 becoming 80 C4 A2.
    EXPECT_EQ(TransfersAfter(before), (std::vector<std::string>{Line('W', 5, {0x03, 0x02, 0x02, 0x40, 0x0D}),
                                                                Line('W', 7, {0x03, 0x04, 0x04, 0x88, 0x80, 0xC4, 0xA2})}));
    EXPECT_FALSE(link.WriteRegister(0x02, 0, 5));
}

TEST_F(IceLinkTest, ARegisterReadIsTwoFramesAPauseAndAReply)
{
    ASSERT_TRUE(link.WritePcNibbles(0x123));
    const size_t before = pelcon.Transcript().size();
    uint32_t pc = 0;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(link.ReadRegister(0x8E, &pc, 3));
    // Only a lower bound is checked: the read has to wait at least 5 ms, and a slow machine may
    // take longer.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(5));
    EXPECT_EQ(pc, 0x123u);
    // 0x71 is register 0x8E with its bits reversed and 0x03 the number of bytes asked for. The
    // reply 00 80 C4 turns back into 00 01 23, high byte first.
    EXPECT_EQ(TransfersAfter(before),
              (std::vector<std::string>{Line('W', 64, {0x03, 0x01, 0x01, 0x71}), Line('W', 64, {0x04, 0x03}),
                                        Line('R', 16, {0x00, 0x80, 0xC4})}));
    ASSERT_TRUE(link.ReadPc(&pc));
    EXPECT_EQ(pc, 0x123u);
}

TEST_F(IceLinkTest, TheProgramCounterAsFiveNibbles)
{
    ASSERT_TRUE(link.EnsureConnected());
    const size_t before = pelcon.Transcript().size();
    ASSERT_TRUE(link.WritePcNibbles(0x12345));
    std::vector<std::string> expected = {Line('W', 5, {0x03, 0x02, 0x02, 0x04, 0xE0})}; // 0x20 = 7
    // For each nibble, register 0x21 (sent as 0x84) takes 0x80 plus the index and register 0x22
    // (sent as 0x44) the nibble itself. Index 0 is the highest nibble; in 0x12345 the nibble at
    // index n is n + 1, so a swapped order would show.
    for (uint8_t nibble = 0; nibble < 5; ++nibble) {
        expected.push_back(Line('W', 5, {0x03, 0x02, 0x02, 0x84, ReverseBits(uint8_t(0x80 + nibble))}));
        expected.push_back(Line('W', 5, {0x03, 0x02, 0x02, 0x44, ReverseBits(uint8_t(nibble + 1))}));
    }
    // The sequence closes with the same write to register 0x20 that opened it, twelve frames in
    // all.
    expected.push_back(expected.front());
    EXPECT_EQ(TransfersAfter(before), expected);
    uint32_t pc = 0;
    ASSERT_TRUE(link.ReadPcNibbles(&pc));
    EXPECT_EQ(pc, 0x12345u);
}

TEST_F(IceLinkTest, ABlockReadPastByte255IsRefusedWithoutATransfer)
{
    ASSERT_TRUE(link.EnsureConnected());
    const size_t before = pelcon.Transcript().size();
    uint8_t bytes[56];
    // The limit is on start plus count: 200 + 56 = 256 is refused before anything is sent, 200 +
    // 55 = 255 goes through.
    EXPECT_FALSE(link.ReadRegisterBlock(200, bytes, 56));
    EXPECT_EQ(pelcon.Transcript().size(), before);
    ASSERT_TRUE(link.ReadRegisterBlock(200, bytes, 55));
    // The start register keeps its bit order in a block read frame, unlike in the register frames.
    EXPECT_EQ(TransfersAfter(before).front(), Line('W', 3, {0x0B, 200, 55}));
}

TEST_F(IceLinkTest, TheIdentityAndTheResetSequence)
{
    EXPECT_TRUE(link.CheckDeviceId());
    const size_t before = pelcon.Transcript().size();
    ASSERT_TRUE(link.ResetTarget());
    const std::vector<std::string> transfers = TransfersAfter(before);
    ASSERT_GE(transfers.size(), 2u);
    EXPECT_EQ(transfers[0], Line('W', 2, {0x0F, 0x01}));
    EXPECT_EQ(transfers[1], Line('W', 2, {0x0F, 0x00}));
    EXPECT_EQ(transfers.back(), Line('W', 5, {0x03, 0x02, 0x02, 0xA0, 0x00})) << "register 5 = 0 ends it";
    EXPECT_EQ(link.ResetSeen(), std::optional<bool>(false));
    EXPECT_EQ(link.IsStopped(), std::optional<bool>(true));
    EXPECT_TRUE(messages->Messages().empty());
}

TEST_F(IceLinkTest, TheStepsOwnBitsAreReadChangedAndWritten)
{
    ASSERT_TRUE(link.ResetTarget());
    ASSERT_TRUE(link.SetEventFlag(true));
    EXPECT_EQ(link.EventFlagSet(), std::optional<bool>(true));
    ASSERT_TRUE(link.SetEventFlag(false));
    EXPECT_EQ(link.EventFlagSet(), std::optional<bool>(false));
    ASSERT_TRUE(pelcon.Control("reset-seen"));
    EXPECT_EQ(link.ResetSeen(), std::optional<bool>(true));
}

TEST(IceLinkIdentity, AWrongIdentityIsSaidTwice)
{
    IceLinkFixture ice("[Device0]\nIdentity=0x27\n");
    EXPECT_FALSE(ice.link.CheckDeviceId());
    const std::string title = shell::ApplicationTitle();
    EXPECT_EQ(ice.messages->Messages(),
              (std::vector<platform::RecordingPresenter::Message>{
                  {"Device ID is Invalid : 0x27", title, platform::kMsgOk},
                  {"Link ICE Interface Fail ,Please Use Hardware Chip Reset !!!", title, platform::kMsgOk}}));
}

TEST(IceLinkLibrary, WithoutPelconEveryTransferFailsButTheIceFlagIsSet)
{
    IceLinkFixture ice;
    platform::TemporaryFolder emptyProgramFolder;
    // Has to come before the first transfer, as the link loads the library only when it needs the
    // device.
    platform::SetProgramFolder(emptyProgramFolder.Path());
    const uint8_t frame[2] = {0x0F, 1};
    EXPECT_FALSE(ice.link.SendPacket(frame, 2));
    EXPECT_FALSE(ice.link.PelconLoaded());
    // The flag alone does not prove a connection: it is 1 here although the interface state is not
    // connected. The failure is left in LastError and no message is shown.
    EXPECT_EQ(ice.run.usbIceConnected, 1);
    EXPECT_EQ(ice.link.InterfaceState(), kIceNotConnected);
    EXPECT_EQ(ice.link.LastError(), "Can't find USB pelcon.DLL ,please check again !!!");
    EXPECT_TRUE(ice.messages->Messages().empty());
}

TEST(IceLinkLibrary, APelconThatCannotBeBoundIsSaid)
{
    IceLinkFixture ice;
    platform::TemporaryFolder programFolder;
    std::filesystem::create_directory(programFolder / "DLL");
    // The link looks for the library as DLL/pelcon.so under the program folder. This one is found
    // but cannot be bound, and unlike a missing one it brings up a message.
    std::filesystem::copy_file(PELCON_UNBINDABLE, programFolder / "DLL" / "pelcon.so");
    platform::SetProgramFolder(programFolder.Path());
    EXPECT_FALSE(ice.link.EnsureConnected());
    EXPECT_EQ(ice.messages->Messages(),
              (std::vector<platform::RecordingPresenter::Message>{
                  {"Init pelcon Function Failed!", shell::ApplicationTitle(), platform::kMsgIconQuestion}}));
}

TEST(IceLinkLibrary, ARemovedIceFailsTheTransfersUntilItComesBack)
{
    IceLinkFixture ice;
    ASSERT_TRUE(ice.link.EnsureConnected());
    ASSERT_TRUE(ice.pelcon.Control("remove"));
    uint32_t value = 0;
    EXPECT_FALSE(ice.link.ReadRegister(0x80, &value, 1));
    EXPECT_FALSE(ice.link.EnsureConnected());
    EXPECT_FALSE(ice.link.PelconLoaded()) << "freed while no device is open";
    ASSERT_TRUE(ice.pelcon.Control("attach"));
    // No EnsureConnected is needed after the return: the read loads the library and connects by
    // itself.
    ASSERT_TRUE(ice.link.ReadRegister(0x80, &value, 1));
    EXPECT_EQ(value, ICE_IDENTITY_VALUE);
}

} // namespace
} // namespace debugger
