// The simulated ICE's answers to the link's frames: registers, the run
// control convention, breakpoints, the data space and the download.
#include "ice_firmware.h"

#include "hostif/ice_link_frames.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace pelcon_sim {
namespace {

using std::chrono::milliseconds;

// Each look at the clock moves it on by `tick`; a test moves it on between polls.
struct SteppingClock {
    // The returned function keeps a pointer to this clock, so the clock must outlive it and stay
    // where it is. Each call gives the time before the tick is added.
    ChipRun::Now Now()
    {
        return [this] {
            const ChipRun::TimePoint now = time;
            time += tick;
            return now;
        };
    }
    ChipRun::TimePoint time{};
    ChipRun::TimePoint::duration tick{};
};

// Three nested countdowns of 15 in RAM cells 0..2, then Done: JMP Done.
constexpr uint32_t kDone = 27;
// Load puts index 0 at code address 0, so the jump operands are indexes into this table: Outer1 is
// 2, Outer0 4, Inner 6, Next1 13, Next2 20 and Done 27. Adding or dropping a word shifts the
// targets after it.
const std::vector<uint16_t> kCountdowns = {
    0x332, 0x00F,        // MOV M2,#15
    0x331, 0x00F,        // Outer1: MOV M1,#15
    0x330, 0x00F,        // Outer0: MOV M0,#15
    0x380, 0x055, 0x390, // Inner: MOV A,M0; DECA; MOV M0,A
    0x200, 13,           // CAJE #0,Next1
    0x000, 6,            // JMP Inner
    0x381, 0x055, 0x391, // Next1: MOV A,M1; DECA; MOV M1,A
    0x200, 20,           // CAJE #0,Next2
    0x000, 4,            // JMP Outer0
    0x382, 0x055, 0x392, // Next2: MOV A,M2; DECA; MOV M2,A
    0x200, kDone,        // CAJE #0,Done
    0x000, 2,            // JMP Outer1
    0x000, kDone,        // Done: JMP Done
};

// Plays the host's side of the link: registers and data go through real frames, while code is
// loaded and results are checked directly on the chip.
class IceFirmwareTest : public ::testing::Test {
protected:
    void WriteRegister(uint8_t number, uint32_t value, int bytes)
    {
        // The length, sent twice, counts the register number and the value bytes. The value goes
        // high byte first: 0x100001B in 4 bytes has length 5 and the bytes 01 00 00 1B, each then
        // bit-reversed.
        std::vector<uint8_t> frame = {0x03, uint8_t(bytes + 1), uint8_t(bytes + 1), IceReverseBits(number)};
        for (int i = bytes - 1; i >= 0; --i)
            frame.push_back(IceReverseBits(uint8_t(value >> 8 * i)));
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(ice->Receive(frame.data(), frame.size()));
    }
    uint32_t ReadRegister(uint8_t number, int bytes)
    {
        // Reading takes two frames: the first selects the register with 0x80 added to its number
        // (0x0C becomes 0x8C), the second asks for the byte count. Only then is a reply pending.
        std::vector<uint8_t> select(64, 0), fetch(64, 0);
        select[0] = 0x03, select[1] = select[2] = 0x01, select[3] = IceReverseBits(0x80 | number);
        fetch[0] = 0x04, fetch[1] = uint8_t(bytes);
        EXPECT_TRUE(ice->Receive(select.data(), 64));
        EXPECT_TRUE(ice->Receive(fetch.data(), 64));
        uint8_t reply[16];
        EXPECT_TRUE(ice->TakeReply(reply, sizeof reply));
        uint32_t value = 0;
        // The high byte comes first: 00 01 23 gives 0x123. The rest of the 16 bytes is ignored.
        for (int i = 0; i < bytes; ++i)
            value = value << 8 | IceReverseBits(reply[i]);
        return value;
    }
    std::vector<uint8_t> ReadData(uint8_t start, uint8_t count)
    {
        // Unlike register values, data bytes travel without bit reversal.
        const uint8_t frame[3] = {0x0B, start, count};
        EXPECT_TRUE(ice->Receive(frame, 3));
        std::vector<uint8_t> bytes(count);
        EXPECT_TRUE(ice->TakeReply(bytes.data(), count));
        return bytes;
    }
    void Load(const std::vector<uint16_t>& words)
    {
        for (size_t i = 0; i < words.size(); ++i)
            ice->Chip().WriteCode(uint32_t(i), words[i]);
    }
    // The host's sequence of a free run start from a halt.
    void StartRun()
    {
        // 0x80 is the halt bit, 0x20 run enable and 0x10 step. Writing 0xA0 first clears a step
        // bit left from before; with that bit in the previous value, 0x20 would stop the chip
        // instead of starting it.
        WriteRegister(0x02, 0xA0, 1);
        WriteRegister(0x02, 0x20, 1);
    }

    // Reading the counter does not run the chip, only reading register 2 does, so a count before
    // and after a poll measures that poll.
    uint32_t Cycles() { return ReadRegister(0x0C, 4); }

    SteppingClock clock;
    // Declared after clock, so it is destroyed first and never holds a dead clock.
    std::unique_ptr<IceFirmware> ice = std::make_unique<IceFirmware>(IceFaults{}, clock.Now());
};

TEST_F(IceFirmwareTest, ARegisterReadNeedsItsTwoFrames)
{
    uint8_t reply[16];
    EXPECT_FALSE(ice->TakeReply(reply, sizeof reply));
    ice->Chip().SetPc(0x123);
    EXPECT_EQ(ReadRegister(0x0E, 3), 0x123u);
    EXPECT_FALSE(ice->TakeReply(reply, sizeof reply)) << "a reply is read once";
    EXPECT_EQ(ReadRegister(0x00, 1), 0x28u);
    WriteRegister(0x05, 0x20, 1);
    EXPECT_EQ(ReadRegister(0x05, 1), 0x20u);
}

TEST_F(IceFirmwareTest, AStepRunsOneInstructionAndTheStepBitsEndStopped)
{
    Load({0x054, 0x054, 0x054}); // INCA x 3
    // 0xB0 sets halt and step together; dropping only the halt bit with 0x30 runs one instruction.
    // The chip then sets halt again, and bit 0 reads 1 while it is stopped, hence 0xB1.
    WriteRegister(0x02, 0xB0, 1);
    WriteRegister(0x02, 0x30, 1);
    EXPECT_EQ(ice->Chip().Pc(), 1u);
    EXPECT_EQ(ReadRegister(0x02, 1), 0xB1u) << "halted by itself after the step";
    WriteRegister(0x02, 0xA1, 1); // step mode off
    EXPECT_EQ(ReadRegister(0x02, 1), 0xA1u);
    EXPECT_EQ(ice->Chip().Pc(), 1u);
    // Without the halt bit a level rule would make the step a free run.
    WriteRegister(0x02, 0x30, 1);
    // The 0x30 before this takes a second step, since the value before it had the halt bit. Now
    // the previous value has the step bit, so run enable does not start a run.
    WriteRegister(0x02, 0x20, 1);
    EXPECT_FALSE(ice->Running());
}

TEST_F(IceFirmwareTest, ARunStopsBeforeAnArmedBreakpointButNotWhereItStarted)
{
    Load({0x054, 0x000, 0x000}); // L: INCA; JMP L
    // Bit 24 arms the breakpoint and the low bits hold its address.
    WriteRegister(0x40, 0x1000000, 4); // armed at 0
    StartRun();
    EXPECT_TRUE(ice->Running());
    // The run starts on the breakpoint and passes it once: INCA, JMP, then a stop back at 0. That
    // is two cycles a run, so four after the second.
    EXPECT_EQ(ReadRegister(0x02, 1), 0xA1u);
    EXPECT_EQ(ice->Chip().Pc(), 0u);
    EXPECT_EQ(ice->Chip().A(), 1);
    StartRun();
    EXPECT_EQ(ReadRegister(0x02, 1), 0xA1u);
    EXPECT_EQ(ice->Chip().A(), 2);
    EXPECT_EQ(Cycles(), 4u);
    WriteRegister(0x40, 0, 4);
    StartRun();
    // The clock stands still: the poll runs the one batch it always runs.
    EXPECT_EQ(ReadRegister(0x02, 1), 0x20u) << "still running";
    EXPECT_EQ(Cycles(), 4u + ChipRun::kInstructionsPerClockLook);
    WriteRegister(0x02, 0x00, 1);
    EXPECT_FALSE(ice->Running());
    const uint32_t pc = ice->Chip().Pc();
    // A stop by the host leaves the halt bit as written, so only bit 0 shows, unlike the 0xA1 of a
    // breakpoint.
    EXPECT_EQ(ReadRegister(0x02, 1), 0x01u);
    EXPECT_EQ(ice->Chip().Pc(), pc) << "stopped at once";
    EXPECT_EQ(Cycles(), 4u + ChipRun::kInstructionsPerClockLook);
}

TEST_F(IceFirmwareTest, APollRunsTheChipForTheTimeSinceThePreviousOne)
{
    Load({0x054, 0x000, 0x000}); // L: INCA; JMP L
    clock.tick = milliseconds(1); // each batch takes a millisecond
    StartRun();
    const auto batchesOfAPoll = [this] {
        const uint32_t before = Cycles();
        EXPECT_EQ(ReadRegister(0x02, 1), 0x20u);
        return (Cycles() - before) / ChipRun::kInstructionsPerClockLook;
    };
    clock.time += milliseconds(10);
    // Every call is a new poll. The bounds are loose because looking at the clock moves it too.
    EXPECT_GE(batchesOfAPoll(), 10u);
    EXPECT_LE(batchesOfAPoll(), 3u) << "right after the previous poll";
    clock.time += std::chrono::seconds(1);
    // Kept in a variable so that both bounds judge the same poll. Made up in full, the second
    // would take about 1000 batches of a millisecond.
    const uint32_t capped = batchesOfAPoll();
    EXPECT_GE(capped, 25u);
    EXPECT_LE(capped, 28u) << "a long gap is not made up at once";
}

TEST_F(IceFirmwareTest, ALongRunStopsExactlyAtTheBreakpointAndCountsItsCycles)
{
    // A second chip, stepped by hand without any link or clock, gives the exact instruction count
    // to expect. It stops before executing Done, just as the breakpoint does.
    tq40k::Tq40kChip reference;
    for (size_t i = 0; i < kCountdowns.size(); ++i)
        reference.WriteCode(uint32_t(i), kCountdowns[i]);
    uint32_t instructions = 0;
    for (; reference.Pc() != kDone; ++instructions)
        reference.Step();
    // Ensures the program is too long for a single batch; otherwise the test would not show a run
    // split over polls.
    ASSERT_GT(instructions, 4u * ChipRun::kInstructionsPerClockLook);

    Load(kCountdowns);
    WriteRegister(0x40, 0x1000000 | kDone, 4);
    clock.tick = milliseconds(1);
    StartRun();
    int polls = 0;
    // The limit of 1000 makes a run that never stops fail the test instead of hanging it. Only
    // polls that find the chip running are counted.
    for (; polls < 1000 && ReadRegister(0x02, 1) == 0x20; ++polls)
        clock.time += milliseconds(1);
    EXPECT_GT(polls, 1) << "the run took several polls";
    EXPECT_FALSE(ice->Running());
    EXPECT_EQ(ice->Chip().Pc(), kDone);
    EXPECT_EQ(Cycles(), instructions);
    EXPECT_EQ(ReadData(0, 3), (std::vector<uint8_t>{0, 0, 0}));
}

TEST_F(IceFirmwareTest, TheCycleCountFollowsStepsAndAResetAndIsReadOnly)
{
    Load({0x054, 0x054, 0x054});
    for (int step = 0; step < 2; ++step) {
        WriteRegister(0x02, 0xB0, 1);
        WriteRegister(0x02, 0x30, 1);
    }
    EXPECT_EQ(Cycles(), 2u);
    WriteRegister(0x0C, 99, 4);
    EXPECT_EQ(Cycles(), 2u);
    const uint8_t reset[2] = {0x0F, 0x01};
    ASSERT_TRUE(ice->Receive(reset, 2));
    EXPECT_EQ(Cycles(), 0u);
    // One more step makes the count nonzero, so the zero after the next reset proves something.
    WriteRegister(0x02, 0xB0, 1);
    WriteRegister(0x02, 0x30, 1);
    ice->ResetBehindHostsBack();
    EXPECT_EQ(Cycles(), 0u);
}

TEST_F(IceFirmwareTest, HaltStopsTheRun)
{
    Load({0x054, 0x056, 0x054}); // INCA; HALT; INCA
    StartRun();
    EXPECT_EQ(ReadRegister(0x02, 1), 0xA1u);
    // HALT itself is executed and counted, so the program counter is already past it, whereas a
    // breakpoint stops before its instruction.
    EXPECT_EQ(ice->Chip().Pc(), 2u);
    EXPECT_EQ(ice->Chip().A(), 1);
    EXPECT_EQ(Cycles(), 2u);
}

TEST_F(IceFirmwareTest, TheDataSpaceShowsRamPcAAndThePortMirror)
{
    // The ports sit in RAM from 0x15 and are mirrored in the data space from 163, so P7 at 0x1C
    // shows at 170. The program counter appears as five nibbles from 128, highest first, and its
    // low byte at 218.
    ice->Chip().SetRam(0x15, 3); // P0 of RAM page 1
    ice->Chip().SetRam(0x1C, 9); // P7
    ice->Chip().SetRam(5, 7);
    ice->Chip().SetA(0xC);
    ice->Chip().SetPc(0x12345);
    const std::vector<uint8_t> bytes = ReadData(0, 219);
    EXPECT_EQ(bytes[5], 7);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 128, bytes.begin() + 133), (std::vector<uint8_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(bytes[163], 3);
    EXPECT_EQ(bytes[170], 9);
    EXPECT_EQ(bytes[175], 0xC);
    EXPECT_EQ(bytes[218], 0x45);
    const uint8_t past[3] = {0x0B, 200, 56};
    uint8_t reply[56];
    // The frame itself is accepted; the bad range shows only in that no reply follows.
    ASSERT_TRUE(ice->Receive(past, 3));
    EXPECT_FALSE(ice->TakeReply(reply, sizeof reply));

    // Indirect writes: a port, then the program counter's nibbles.
    WriteRegister(0x20, 7, 1);
    // Register 0x21 takes the data address and 0x22 the value: 164 is the mirror of P1, RAM cell
    // 0x16.
    WriteRegister(0x21, 164, 1);
    WriteRegister(0x22, 6, 1);
    EXPECT_EQ(ice->Chip().Ram(0x16), 6);
    for (uint8_t nibble = 0; nibble < 5; ++nibble) {
        WriteRegister(0x21, 0x80 + nibble, 1);
        WriteRegister(0x22, 0, 1);
    }
    EXPECT_EQ(ice->Chip().Pc(), 0u);
}

TEST_F(IceFirmwareTest, ADownloadTakesFramesThenSingleWords)
{
    WriteRegister(0x10, 0xC7, 1);
    WriteRegister(0x11, 0, 3);
    // One transfer carries two 64-byte frames, each with 0x06, 31 words high byte first and a
    // spare last byte. They fill addresses 0 to 61, so the single word written afterwards lands at
    // 62.
    std::vector<uint8_t> frames(128, 0);
    for (size_t frame = 0; frame < 2; ++frame) {
        frames[frame * 64] = 0x06;
        for (size_t i = 0; i < 31; ++i) {
            const uint16_t word = uint16_t(0x100 + frame * 31 + i);
            frames[frame * 64 + 1 + 2 * i] = IceReverseBits(uint8_t(word >> 8));
            frames[frame * 64 + 2 + 2 * i] = IceReverseBits(uint8_t(word));
        }
    }
    ASSERT_TRUE(ice->Receive(frames.data(), frames.size()));
    WriteRegister(0x12, 0x3FF, 2);
    EXPECT_EQ(ice->Chip().CodeWord(0), 0x100);
    EXPECT_EQ(ice->Chip().CodeWord(61), 0x100 + 61);
    EXPECT_EQ(ice->Chip().CodeWord(62), 0x3FF);
    EXPECT_EQ(ReadRegister(0x10, 1), 0xC7u);

    IceFaults compareFails;
    compareFails.compareError = true;
    // The fault is fixed at construction, so a new ICE is needed; it runs on the real clock.
    ice = std::make_unique<IceFirmware>(compareFails);
    WriteRegister(0x10, 0xC7, 1);
    EXPECT_EQ(ReadRegister(0x10, 1), 0xCFu) << "bit 3: the compare failed";
}

TEST_F(IceFirmwareTest, AResetBehindTheHostsBackIsSeenInRegisterFour)
{
    ice->Chip().SetPc(9);
    ice->ResetBehindHostsBack();
    EXPECT_EQ(ice->Chip().Pc(), 0u);
    EXPECT_EQ(ReadRegister(0x04, 1), 0x80u);
    // Bit 7 stays set through the read until the host writes it away.
    WriteRegister(0x04, 0, 1);
    EXPECT_EQ(ReadRegister(0x04, 1), 0u);
}

} // namespace
} // namespace pelcon_sim
