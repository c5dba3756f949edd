/*
 * Runs LptIce against a simulated PC, so that port detection, JTAG scans, board identification and
 * FPGA configuration are tested without hardware. FakeParallelPort stands in for the port
 * registers and FakeJtagBoard for the board; the tests check return values, the instructions and
 * bits the board took in, and the recorded message boxes. One fixture supplies a detected port
 * with a board on it, and a second one adds a temporary program folder for bitstream files. Where
 * a built-in profile is to be matched, the status line test runs before the identification.
 */
#include "parallel_port/lpt_ice.h"

#include "fake_parallel_port.h"

#include "platform/paths.h"
#include "platform/recording_presenter.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace debugger {
namespace {

using testing::FakeJtagBoard;
using testing::FakeParallelPort;

bool Touched(const FakeParallelPort& port, std::uint16_t address)
{
    return std::find(port.accessed.begin(), port.accessed.end(), address) != port.accessed.end();
}

// The port is EPP capable, so an EPP test would have succeeded here; the untouched address shows
// that detection did not try one at this base.
TEST(LptDetect, FindsAPortOnlyAt3BCWithoutTheEppTest)
{
    FakeParallelPort port;
    port.AddPort(0x3BC, {.epp = true});
    LptIce ice(port);
    EXPECT_EQ(ice.DetectLptPort(), 1);
    EXPECT_EQ(ice.Record().portBase, 0x3BC);
    EXPECT_FALSE(Touched(port, 0x3BF)); // its EPP data register
    EXPECT_EQ(port.Control(0x3BC) & 0x20, 0); // output direction
}

TEST(LptDetect, NoPortAnswersZeroAndLeavesTheMachineAlone)
{
    FakeParallelPort port;
    LptIce ice(port);
    EXPECT_EQ(ice.DetectLptPort(), 0);
    EXPECT_EQ(ice.Record().portBase, 0);
    // With the base left at 0, a control register write would land on address 0 + 2.
    EXPECT_FALSE(Touched(port, 2));
}

TEST(LptDetect, TheFirstBaseThatAnswersWins)
{
    // Ports answer at two bases, and the result of 1 with base 0x278 shows that 0x278 is tried
    // before 0x3BC.
    FakeParallelPort port;
    port.AddPort(0x278, {});
    port.AddPort(0x3BC, {});
    LptIce ice(port);
    EXPECT_EQ(ice.DetectLptPort(), 1);
    EXPECT_EQ(ice.Record().portBase, 0x278);
}

TEST(LptProbe, PortModes)
{
    struct Case {
        FakeParallelPort::PortKind kind;
        int mode;
    };
    const Case cases[] = {
        {{.ecp = true}, kLptEcp},
        {{.epp = true}, kLptEpp},
        {{.bidirectional = true}, kLptBidirectional},
        {{.bidirectional = false}, kLptStandard}, // still reads back with the direction bit set
    };
    for (const Case& c : cases) {
        FakeParallelPort port;
        port.AddPort(0x378, c.kind);
        LptIce ice(port);
        EXPECT_EQ(ice.ProbeLptPort(0x378), c.mode);
        // Probing sets the direction bit to see whether the data register still reads back, so it
        // has to be cleared again whatever mode was found.
        EXPECT_EQ(port.Control(0x378) & 0x20, 0);
    }
    FakeParallelPort none;
    EXPECT_EQ(LptIce(none).ProbeLptPort(0x378), kLptNone);
}

// The port must be added before the board is attached, because AttachBoard looks the base up with
// at(), which throws for an unknown one. `ice` is declared after `port`, whose reference it takes,
// and detection waits for the constructor body, when the port exists and messages are already
// recorded.
class LptBoard : public ::testing::Test {
protected:
    LptBoard()
    {
        port.AddPort(0x378, {});
        port.AttachBoard(0x378, board);
        ice.DetectLptPort();
    }

    FakeParallelPort port;
    FakeJtagBoard board;
    LptIce ice{port};
    platform::ScopedRecordingPresenter messages;
};

TEST_F(LptBoard, StatusLinesIdentifyTheBoard)
{
    // One byte for each status line, with the bit of the data line it follows: wiring {4, 3, 4}
    // gives 1 << 4, 1 << 3 and 1 << 4, so 0x10, 0x08 and 0x10.
    EXPECT_EQ(ice.LptTestStatusLines(), 0x00100810u);
    EXPECT_EQ(ice.IdentifyEmulatorBoard(BuiltInEmulatorProfiles()), 0);
    EXPECT_EQ(ice.VariantFlags(), 0x300u);
    // BYPASS first (all ones), then IDCODE.
    EXPECT_EQ(board.instructions, (std::vector<std::uint32_t>{0x1F, 9}));
    EXPECT_EQ(ice.Shift().receive[0], 0x0610093u);
    EXPECT_TRUE(messages->Texts().empty());
}

TEST_F(LptBoard, AWrongIdcodeIsAnError)
{
    // One more than the fake's default IDCODE; the status lines still match, so the scan is
    // reached and its result is reported.
    board.idcode = 0x0610094;
    ice.LptTestStatusLines();
    EXPECT_EQ(ice.IdentifyEmulatorBoard(BuiltInEmulatorProfiles()), -1);
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Error JTAG value !!!"});
}

TEST_F(LptBoard, AWrongInstructionCaptureIsAnError)
{
    // JTAG requires the two lowest captured instruction bits to read 01; this value has 10 there.
    board.irCapture = 0b00010;
    ice.LptTestStatusLines();
    EXPECT_EQ(ice.IdentifyEmulatorBoard(BuiltInEmulatorProfiles()), -1);
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Error JTAG value !!!"});
}

TEST_F(LptBoard, ABitstreamBoardWithCaptureBit2NeedsNoIdcode)
{
    // The low bits are still 01, but bit 2 is set as well, and BYPASS is then the last instruction
    // sent.
    board.irCapture = 0b00101;
    ice.LptTestStatusLines();
    EXPECT_EQ(ice.IdentifyEmulatorBoard(BuiltInEmulatorProfiles()), 0);
    EXPECT_EQ(board.instructions, std::vector<std::uint32_t>{0x1F});
}

TEST_F(LptBoard, AProfileForAnotherBoardIsSkipped)
{
    // All three status lines now follow data bit 0, so the results differ from the profile's. Such
    // a profile is passed over before any instruction is sent, and without a message, unlike a
    // wrong IDCODE.
    board.statusWiring = {0, 0, 0};
    ice.LptTestStatusLines();
    EXPECT_EQ(ice.IdentifyEmulatorBoard(BuiltInEmulatorProfiles()), -1);
    EXPECT_TRUE(board.instructions.empty());
    EXPECT_TRUE(messages->Texts().empty());
}

// A scan shifts both ways at once: while the 32 new bits go out, the IDCODE selected by
// instruction 9 comes in. Sent in the opposite bit order, 0xA5A5F00F would arrive as 0xF00FA5A5.
TEST_F(LptBoard, DataScanSendsAndReceivesLeastSignificantFirst)
{
    ice.LptShiftControl(16, 0xFFFF);
    ice.Shift().Load(5, 9);
    ice.LptScanInstruction();
    ice.Shift().Load(32, 0xA5A5F00F);
    ice.LptScanData();
    EXPECT_EQ(ice.Shift().receive[0], 0x0610093u);
    EXPECT_EQ(board.updatedData, 0xA5A5F00Fu);
}

// The old program folder is saved before the temporary one is set. The destructor body restores it
// while `folder` still exists, since members are destroyed after the body.
class LptFpga : public LptBoard {
protected:
    LptFpga() : saved_(platform::ProgramFolder()) { platform::SetProgramFolder(folder.Path()); }
    ~LptFpga() override { platform::SetProgramFolder(saved_); }

    // The data bits clocked into the board, least significant bit of each byte.
    std::vector<int> ClockedBits() const
    {
        std::vector<int> bits;
        for (std::uint8_t data : board.clockedData)
            bits.push_back(data & 1);
        return bits;
    }

    platform::TemporaryFolder folder;

private:
    std::filesystem::path saved_;
};

TEST_F(LptFpga, ABitstreamWaitsForInitThatNeverRises)
{
    // The file is present, so the failure comes from the wait for INIT and not from opening it.
    folder.Write("BIT/TM900.bit", "header\xFF\x12");
    EXPECT_FALSE(ice.LptConfigureFpga(BuiltInEmulatorProfiles()[0]));
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"INIT -> PS3 always low !!!"});
}

TEST_F(LptFpga, ABitFileGoesOutFromItsFirstFFMostSignificantFirst)
{
    LptIce::BoardHooks hooks;
    // The line must not be high from the start, which FailuresAreReported shows to be an error, so
    // it is raised at the moment INIT is asked for.
    hooks.initLineHigh = [this] {
        board.initOrDoneHigh = true; // the board reports DONE once configured
        return true;
    };
    LptIce configured(port, hooks);
    configured.DetectLptPort();
    // The explicit length of 6 keeps the text from ending at its embedded zero byte. The four
    // bytes before 0xFF are skipped, leaving 0xFF and 0x81, or 16 clocked bits.
    folder.Write("BIT/TM900.bit", std::string("hdr\x00\xFF\x81", 6));
    board.clockedData.clear();
    EXPECT_TRUE(configured.LptConfigureFpga(BuiltInEmulatorProfiles()[0]));
    EXPECT_EQ(ClockedBits(), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1}));
}

TEST_F(LptFpga, DecimalTextGoesOutLeastSignificantFirst)
{
    EmulatorProfile profile = BuiltInEmulatorProfiles()[0];
    profile.configMode = kFpgaDecimalText;
    profile.bitstreamFile = "board.txt";
    // Three numbers across a line break: 1 becomes a one and seven zeros, 128 seven zeros and a
    // one, and 3 two ones and six zeros.
    folder.Write("BIT/board.txt", "1,128,\r\n3,");
    board.clockedData.clear();
    EXPECT_TRUE(ice.LptConfigureFpga(profile));
    EXPECT_EQ(ClockedBits(), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,
                                               1, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(messages->Texts().empty());
}

TEST_F(LptFpga, FailuresAreReported)
{
    EmulatorProfile profile = BuiltInEmulatorProfiles()[0];
    profile.configMode = kFpgaDecimalText;
    EXPECT_FALSE(ice.LptConfigureFpga(profile));
    const std::string missing = (folder.Path() / "BIT/TM900.bit").string();
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"File " + missing + " can't open !!!"});

    messages->Clear();
    // The file is still missing, yet the message is about the line: its level is checked before
    // the file is opened.
    board.initOrDoneHigh = true;
    EXPECT_FALSE(ice.LptConfigureFpga(profile));
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Config FPGA not success (at PROG & INIT)!!!"});
}

TEST_F(LptBoard, PinChecksAskTheSecondQuestionOnlyAfterYes)
{
    // The No ends the first check after one question, while the Yes lets the second check go on to
    // the high level, which makes three messages in all.
    messages->QueueAnswer(platform::kAnswerNo);
    ice.LptCheckMuxPins();
    messages->QueueAnswer(platform::kAnswerYes);
    ice.LptCheckU5Pins();
    const std::vector<platform::RecordingPresenter::Message> expected = {
        {"Please check 74HC157 pin 3,4,6,7,9,10 if stay on low level in the ICE!!", "Debug ICE", 0x24},
        {"Please check 74HC14(U5) pin 6, 8 if stay on low level in the ICE!!", "Debug ICE", 0x24},
        {"Please check 74HC14(U5) pin 6, 8 if stay on high level in the ICE!!", "Debug ICE", 0x24},
    };
    EXPECT_EQ(messages->Messages(), expected);
    EXPECT_EQ(port.Control(0x378), 7);
}

TEST_F(LptBoard, TheLatchBoardVariantAsksAboutItsLatch)
{
    EmulatorProfile latchBoard = BuiltInEmulatorProfiles()[0];
    // A profile without status results matches without LptTestStatusLines having run.
    latchBoard.statusResults.clear();
    latchBoard.variantFlags = 0x1;
    const EmulatorProfile profiles[] = {latchBoard, {}};
    ASSERT_EQ(ice.IdentifyEmulatorBoard(profiles), 0);
    messages->SetAnswer(platform::kAnswerYes);
    ice.LptCheckLatchPins();
    EXPECT_EQ(messages->Texts(), (std::vector<std::string>{
                                     "Please check 74HC373 pin 2, 3, 12, 13 if stay on low level in the ICE!!",
                                     "Please check 74HC373 pin 2, 3, 12, 13 if stay on high level in the ICE!!"}));
    EXPECT_EQ(port.Control(0x378), 0x0D);
}

} // namespace
} // namespace debugger
