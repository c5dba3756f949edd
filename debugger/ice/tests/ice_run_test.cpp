// Free runs on the ICE: stops at a breakpoint, a stop request, a lost ICE;
// runs to an address; the copies the views read.
#include "ice_fixture.h"

#include "paths/app_message.h"

#include <chrono>
#include <thread>

namespace debugger {
namespace {

using testing_pelcon::Line;

// Runs small programs on the simulated ICE and compares three things: the state kept on the host,
// the transfers sent and the messages shown. Most tests begin with StartOn, which builds, detects
// and downloads, and then take the transcript size so that only later transfers count. Runs block
// the calling thread, so a stop request has to come from a second one.
class IceRunTest : public ::testing::Test, public IceFixture {};

TEST_F(IceRunTest, TenGosStopTenTimesAtTheBreakpoint)
{
    ASSERT_TRUE(StartOn(DemoSource()));
    ASSERT_TRUE(ice.SetBreakpoint(10, true)); // INCA, line 21
    for (int go = 1; go <= 10; ++go) {
        ice.Go();
        ASSERT_EQ(sim.pc, 10) << "go " << go;
        EXPECT_FALSE(ice.State().haltedByUser);
    }
    // The first go stops before INCA has executed, and each later go passes it once, so ten goes
    // leave 9.
    EXPECT_EQ(RowValue("A"), 9u);
    EXPECT_EQ(RowValue("PC"), 10u);
    EXPECT_EQ(ice.ReadRamShadow(0x30), 9) << "M0 on page 3";
    EXPECT_EQ(RowValue("P2"), 9u) << "I/O register 2 shows port P2";
    EXPECT_FALSE(ice.State().fullConnect);
    EXPECT_FALSE(runWindow.statuses.empty());
}

TEST_F(IceRunTest, AStopRequestHaltsTheTarget)
{
    // The jump targets itself, so no breakpoint ends this run and the program counter stays at 0.
    ASSERT_TRUE(StartOn("TQ40K12S\nPROGRAM\nL:\n\tJMP\tL\n"));
    const size_t before = pelcon.Transcript().size();
    std::thread stopper([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        SetStopFlag(run);
    });
    EXPECT_TRUE(ice.Run(true));
    stopper.join();
    EXPECT_TRUE(ice.State().haltedByUser);
    std::vector<std::string> writes;
    for (const std::string& line : TransfersAfter(before))
        if (line.rfind("W 5: 03 02 02 40", 0) == 0) // register 2
            writes.push_back(line);
    // Guards the end() - 3 below, which needs three elements.
    ASSERT_GE(writes.size(), 3u);
    // Run enable off, then the halt, then run enable on again while halted.
    EXPECT_EQ(std::vector<std::string>(writes.end() - 3, writes.end()),
              (std::vector<std::string>{Line('W', 5, {0x03, 0x02, 0x02, 0x40, 0x00}),
                                        Line('W', 5, {0x03, 0x02, 0x02, 0x40, 0x81}),
                                        Line('W', 5, {0x03, 0x02, 0x02, 0x40, 0x85})}));
    EXPECT_EQ(sim.pc, 0);
}

TEST_F(IceRunTest, TheCycleTextsCountAndRateComeFromTheIce)
{
    // Stale values are planted so that the zeros checked after the start show a real reset.
    sim.cycleCount = 99; // a previous session's
    sim.iceCyclesPerSecond = 7;
    ice.SetStepPause(std::chrono::milliseconds(1));
    ASSERT_TRUE(StartOn("TQ40K12S\nPROGRAM\n\tINCA\n\tINCA\n\tINCA\n\tHALT\n"));
    EXPECT_EQ(sim.cycleCount, 0u) << "a session starts from a reset";
    EXPECT_EQ(sim.iceCyclesPerSecond, 0u) << "no run yet";
    ice.Go();
    // HALT stands at address 3, and the target stops with the program counter one past it.
    EXPECT_EQ(sim.pc, 4);
    EXPECT_EQ(sim.cycleCount, 4u) << "three INCA and the HALT";
    EXPECT_GT(sim.iceCyclesPerSecond, 0u);
    ASSERT_TRUE(ice.StepInstruction(true));
    EXPECT_EQ(sim.cycleCount, 5u);
}

TEST_F(IceRunTest, ALostIceIsSaidAndDebugModeLeft)
{
    ASSERT_TRUE(StartOn(DemoSource()));
    // The device goes away after a good start, so the loss is met by the run and not by detection.
    ASSERT_TRUE(pelcon.Control("remove"));
    ice.Go();
    EXPECT_EQ(messages->Messages(),
              (std::vector<platform::RecordingPresenter::Message>{
                  {"USB ICE can not detect! Please connect ICE and exit debug, then Retry !!", shell::ApplicationTitle(),
                   platform::kMsgIconInformation}}));
    EXPECT_EQ(run.stopFlag, 1);
    EXPECT_EQ(program.leaves, 1);
}

TEST_F(IceRunTest, ARunToAnAddressSetsAndClearsATemporaryBreakpoint)
{
    ASSERT_TRUE(StartOn(DemoSource()));
    const size_t before = pelcon.Transcript().size();
    ASSERT_TRUE(ice.RunToAddress(14)); // JMP Count, after CAJE
    EXPECT_EQ(sim.pc, 14);
    EXPECT_FALSE(ice.HasBreakpointAt(14));
    const std::vector<std::string> transfers = TransfersAfter(before);
    // Register 12 is 0x4C, sent bit-reversed as 0x32; address 14 is 0x0E and becomes 0x70. The
    // same frame without an address frees the register again.
    EXPECT_NE(std::find(transfers.begin(), transfers.end(), Line('W', 8, {0x03, 0x05, 0x05, 0x32, 0x80, 0x00, 0x00, 0x70})),
              transfers.end());
    EXPECT_NE(std::find(transfers.begin(), transfers.end(), Line('W', 8, {0x03, 0x05, 0x05, 0x32})), transfers.end());

    // A user breakpoint there is used as it stands.
    ASSERT_TRUE(ice.SetBreakpoint(14, true));
    ASSERT_TRUE(ice.RunToAddress(14));
    EXPECT_EQ(sim.pc, 14);
    EXPECT_TRUE(ice.HasBreakpointAt(14));
}

TEST_F(IceRunTest, TheViewsCopiesAreWrittenThroughToTheIce)
{
    ASSERT_TRUE(StartOn(DemoSource()));
    ASSERT_TRUE(ice.WriteRam(0x30, 5));
    EXPECT_EQ(ice.ReadRamShadow(0x30), 5);
    // RAM ends at 127, so 128 is the first address refused for writing and reads as 0.
    EXPECT_FALSE(ice.WriteRam(128, 1));
    EXPECT_EQ(ice.ReadRamShadow(128), 0);
    ASSERT_TRUE(ice.WriteIoRegister(165, 4)); // I/O register 2: port P2
    EXPECT_EQ(RowValue("P2"), 4u);
    EXPECT_FALSE(ice.WriteIoRegister(100, 4)) << "no row of the table";
    // Index 3 is the last of the four extra words; reading index 4 gives 0 instead of going past
    // the array.
    ice.WriteInternalRegister(3, 0xABCD);
    EXPECT_EQ(ice.ReadInternalRegister(3), 0xABCDu);
    EXPECT_EQ(ice.ReadInternalRegister(4), 0u);
    // Reads the target again, so the values below come from the ICE and not from the copies set by
    // the writes.
    ASSERT_TRUE(ice.ReadTargetState());
    EXPECT_EQ(ice.ReadRamShadow(0x30), 5);
    EXPECT_EQ(ice.ReadRamShadow(0x17), 4) << "P2 of RAM page 1 follows I/O register 2";
}

TEST_F(IceRunTest, AFileImageIsDownloadedAsLittleEndianWords)
{
    ASSERT_TRUE(ice.Detect());
    platform::TemporaryFolder folder;
    // The brace list keeps the zero bytes, where a plain string literal would end at the first.
    // The low byte comes first, so 0x54, 0x00 becomes the word 0x0054.
    const std::string bytes = {0x54, 0x00, 0x56, 0x00}; // INCA, HALT
    ASSERT_TRUE(ice.DownloadFile(folder.Write("t.bin", bytes)));
    uint16_t words[2] = {};
    ASSERT_TRUE(link.ReadRomBlock(0, words, 2));
    EXPECT_EQ(words[0], 0x054);
    EXPECT_EQ(words[1], 0x056);
    EXPECT_FALSE(ice.DownloadFile(folder / "missing.bin"));
}

} // namespace
} // namespace debugger
