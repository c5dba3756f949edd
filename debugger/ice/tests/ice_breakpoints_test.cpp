// The hardware breakpoint slots: which slot an address takes, the frames
// that arm and free it, and the breakpoints recorded before pelcon is loaded.
#include "ice_fixture.h"

namespace debugger {
namespace {

using testing_pelcon::Line;

// The frame arming breakpoint register `k` at `address`.
std::string Armed(int k, uint32_t address)
{
    const uint32_t value = address | 0x1000000;
    return Line('W', 8, {0x03, 0x05, 0x05, ReverseBits(uint8_t(0x40 + k)), ReverseBits(uint8_t(value >> 24)),
                         ReverseBits(uint8_t(value >> 16)), ReverseBits(uint8_t(value >> 8)), ReverseBits(uint8_t(value))});
}

std::string Freed(int k)
{
    return Line('W', 8, {0x03, 0x05, 0x05, ReverseBits(uint8_t(0x40 + k))});
}

// The ICE is detected as a session starts: the session stands meanwhile.
class IceBreakpointsTest : public ::testing::Test, public IceFixture {
protected:
    IceBreakpointsTest() { run.sessionActive = 1; }
};

TEST_F(IceBreakpointsTest, SlotZeroAt0x123)
{
    ASSERT_TRUE(ice.Detect());
    const size_t before = pelcon.Transcript().size();
    ASSERT_TRUE(ice.SetBreakpoint(0x123, true));
    EXPECT_EQ(TransfersAfter(before), (std::vector<std::string>{Line('W', 8, {0x03, 0x05, 0x05, 0x02, 0x80, 0x00, 0x80, 0xC4})}));
    EXPECT_TRUE(ice.BreakSlots().Slot(BreakGroup::kUser, 0).inUse);
    EXPECT_TRUE(ice.HasBreakpointAt(0x123));
    ASSERT_TRUE(ice.ClearBreakpoint(0x123, true));
    EXPECT_EQ(TransfersAfter(before).back(), Freed(0));
    EXPECT_FALSE(ice.HasBreakpointAt(0x123));
    EXPECT_FALSE(ice.ClearBreakpoint(0x123, true)) << "no breakpoint is there any more";
}

TEST_F(IceBreakpointsTest, BeforePelconIsLoadedABreakpointIsOnlyRecorded)
{
    ASSERT_TRUE(ice.SetBreakpoint(0x123, true));
    EXPECT_FALSE(link.PelconLoaded());
    EXPECT_FALSE(ice.BreakSlots().Slot(BreakGroup::kUser, 0).inUse);
    EXPECT_TRUE(TransfersAfter(0).empty());
    ASSERT_TRUE(ice.Detect());
    // Then the program counter and the cycle count are read, three transfers each.
    EXPECT_EQ(TransfersAfter(0)[TransfersAfter(0).size() - 7], Armed(0, 0x123)) << "armed by the connect";
}

// Once the session ended the ICE is left alone: what F9 does meanwhile is
// recorded, and the next session's connect frees the register of the
// breakpoint that went, then arms the one that came.
TEST_F(IceBreakpointsTest, OutsideASessionABreakpointIsOnlyRecorded)
{
    ASSERT_TRUE(ice.Detect());
    ASSERT_TRUE(ice.SetBreakpoint(0x123, true));
    run.sessionActive = 0;
    const size_t before = pelcon.Transcript().size();
    ASSERT_TRUE(ice.ClearBreakpoint(0x123, true));
    ASSERT_TRUE(ice.SetBreakpoint(0x456, true));
    EXPECT_TRUE(TransfersAfter(before).empty());
    EXPECT_FALSE(ice.BreakSlots().Slot(BreakGroup::kUser, 0).inUse);

    run.sessionActive = 1;
    ASSERT_TRUE(ice.Detect());
    const std::vector<std::string> connect = TransfersAfter(before);
    const auto freed = std::find(connect.begin(), connect.end(), Freed(0));
    const auto armed = std::find(connect.begin(), connect.end(), Armed(0, 0x456));
    ASSERT_NE(freed, connect.end());
    ASSERT_NE(armed, connect.end());
    EXPECT_LT(freed, armed);
}

TEST_F(IceBreakpointsTest, TwelveAddressesTakeEverySlot)
{
    ASSERT_TRUE(ice.Detect());
    for (uint32_t address = 1; address <= 12; ++address)
        ASSERT_TRUE(ice.SetBreakpoint(address, true)) << address;
    EXPECT_FALSE(ice.SetBreakpoint(13, true));
    EXPECT_TRUE(ice.SetBreakpoint(7, true)) << "an address set again keeps its slot";
    EXPECT_EQ(TransfersAfter(0).back(), Armed(6, 7));
}

TEST_F(IceBreakpointsTest, AnAddressSetAgainKeepsItsOwnSlot)
{
    ASSERT_TRUE(ice.Detect());
    for (uint32_t address : {0x10u, 0x20u, 0x30u})
        ASSERT_TRUE(ice.SetBreakpoint(address, true));
    ASSERT_TRUE(ice.ClearBreakpoint(0x10, true));
    ASSERT_TRUE(ice.SetBreakpoint(0x30, true));
    EXPECT_EQ(TransfersAfter(0).back(), Armed(2, 0x30)) << "slot 0 is free, but 0x30 stands in slot 2";
    ASSERT_TRUE(ice.ClearBreakpoint(0x30, true));
    EXPECT_EQ(TransfersAfter(0).back(), Freed(2));
    EXPECT_FALSE(ice.HasBreakpointAt(0x30));
}

TEST_F(IceBreakpointsTest, ABreakpointAtAddressZeroHoldsItsSlot)
{
    ASSERT_TRUE(ice.Detect());
    ASSERT_TRUE(ice.SetBreakpoint(0, true));
    ASSERT_TRUE(ice.SetBreakpoint(5, true));
    EXPECT_EQ(TransfersAfter(0).back(), Armed(1, 5));
    EXPECT_TRUE(ice.HasBreakpointAt(0));
}

TEST_F(IceBreakpointsTest, AfterClearingAllTheFirstSlotIsTakenAgain)
{
    ASSERT_TRUE(ice.Detect());
    for (uint32_t address : {0x10u, 0x20u, 0x30u})
        ASSERT_TRUE(ice.SetBreakpoint(address, true));
    const size_t before = pelcon.Transcript().size();
    ASSERT_TRUE(ice.ClearAllBreakpoints());
    std::vector<std::string> freed;
    for (int k = 0; k < 12; ++k)
        freed.push_back(Freed(k));
    EXPECT_EQ(TransfersAfter(before), freed);
    ASSERT_TRUE(ice.SetBreakpoint(0x30, true));
    EXPECT_EQ(TransfersAfter(0).back(), Armed(0, 0x30));
}

TEST_F(IceBreakpointsTest, TemporaryBreakpointsUseRegisters12To15)
{
    ASSERT_TRUE(ice.Detect());
    ASSERT_TRUE(ice.SetBreakpoint(0x10, true));
    for (uint32_t address = 0x10; address < 0x14; ++address)
        ASSERT_TRUE(ice.SetBreakpoint(address, false));
    EXPECT_EQ(TransfersAfter(0).back(), Armed(15, 0x13));
    EXPECT_FALSE(ice.SetBreakpoint(0x20, false));
    ASSERT_TRUE(ice.ClearBreakpoint(0x10, false));
    EXPECT_EQ(TransfersAfter(0).back(), Freed(12));
    EXPECT_TRUE(ice.HasBreakpointAt(0x10)) << "the user's breakpoint stays";
}

// While the Lu emulator is the session's target the ICE hears nothing of the
// breakpoints (a word would take it for the target); its next connect frees
// the register of one that went meanwhile, then arms those that stand.
TEST_F(IceBreakpointsTest, DuringALuEmulatorSessionTheIceHearsNothingUntilItsNextConnect)
{
    ASSERT_TRUE(ice.Detect());
    ASSERT_TRUE(ice.SetBreakpoint(0x123, true));
    run.usbIceConnected = 0;
    run.luEmulatorMode = 1;
    const size_t before = pelcon.Transcript().size();
    ASSERT_TRUE(ice.SetBreakpoint(0x200, true));
    ASSERT_TRUE(ice.ClearBreakpoint(0x123, true));
    ASSERT_TRUE(ice.ClearAllBreakpoints());
    ASSERT_TRUE(ice.SetBreakpoint(0x300, true));
    EXPECT_EQ(TransfersAfter(before), std::vector<std::string>{});
    EXPECT_EQ(run.usbIceConnected, 0);

    run.luEmulatorMode = 0;
    ASSERT_TRUE(ice.Detect());
    // The connect's writes of breakpoint registers 0x40 to 0x4F.
    std::vector<std::string> connect = TransfersAfter(before);
    std::erase_if(connect, [](const std::string& line) {
        for (int k = 0; k < 16; ++k)
            if (line.starts_with(Freed(k).substr(0, 16)))
                return false;
        return true;
    });
    std::vector<std::string> expected;
    for (int k = 0; k < 12; ++k)
        expected.push_back(Freed(k));
    expected.push_back(Armed(0, 0x300));
    EXPECT_EQ(connect, expected);
}

} // namespace
} // namespace debugger
