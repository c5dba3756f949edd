// Stepping on the ICE over the stand-in: one instruction's frames, a line
// into, over and out of calls, Break in a self-looping line, and the step
// refused after a user halt outside a Lu command.
#include "ice_fixture.h"

#include <chrono>
#include <thread>

namespace debugger {
namespace {

using testing_pelcon::Line;

// Runs the ICE's step commands against a simulator and checks where the program stopped and, in
// some tests, which frames went over the link. A test starts a source, mostly through StopAtLine,
// notes the transcript's length where frames matter, steps, and looks at what was added since. The
// stop comes from the session's pcCopy or the simulator's own sim.pc, and code records turn it
// into a source line. Most line numbers belong to DemoSource and move with it.
class IceSteppingTest : public ::testing::Test, public IceFixture {
protected:
    void SetUp() override { ice.SetStepPause(std::chrono::milliseconds(1)); }

    uint32_t AddressOfLine(uint32_t line)
    {
        const int32_t address = program.FindLine(0, line);
        // EXPECT and not ASSERT, as googletest's fatal assertions return without a value and do
        // not compile in a function that returns one.
        EXPECT_GE(address, 0) << "line " << line;
        return static_cast<uint32_t>(address);
    }
    // The demo started and stopped at the first statement of `line`.
    void StopAtLine(uint32_t line)
    {
        ASSERT_TRUE(StartOn(DemoSource()));
        ASSERT_TRUE(ice.RunToAddress(AddressOfLine(line)));
        ASSERT_EQ(program.RecordAt(ice.State().pcCopy).line, line);
    }
    // The writes of temporary breakpoint register 12 (0x4C, sent bit-reversed as 0x32).
    size_t TemporaryRegisterWrites(size_t after)
    {
        size_t writes = 0;
        // Setting and clearing both count, since each writes four bytes to the same register: the
        // number and 4 value bytes make the length 05, and the whole frame has 8 bytes.
        for (const std::string& line : TransfersAfter(after))
            writes += line.rfind("W 8: 03 05 05 32", 0) == 0;
        return writes;
    }
};

TEST_F(IceSteppingTest, OneInstructionStepSendsTheStepFramesAndRunsOneInstruction)
{
    ASSERT_TRUE(StartOn(DemoSource()));
    int runStarts = 0;
    program.SetRunStarts([&] { ++runStarts; });
    const size_t before = pelcon.Transcript().size();
    ASSERT_TRUE(ice.StepInstruction(true));
    const std::vector<std::string> transfers = TransfersAfter(before);
    ASSERT_GE(transfers.size(), 4u);
    // 0x40 is register 2 bit-reversed, and 0x0D and 0x0C are the values 0xB0 and 0x30. Bit 4, step
    // mode, is set in both; the second write takes bit 7 back.
    EXPECT_EQ(transfers[0], Line('W', 5, {0x03, 0x02, 0x02, 0x40, 0x0D}));
    EXPECT_EQ(transfers[1], Line('W', 5, {0x03, 0x02, 0x02, 0x40, 0x0C}));
    std::vector<uint8_t> read(64, 0);
    read[0] = 0x03;
    read[1] = read[2] = 0x01;
    read[3] = IceReverseBits(0x82);
    EXPECT_EQ(transfers[2], Line('W', 64, read)) << "register 2 read";
    // The write that follows clears step mode (bit 4, sent reversed as bit 3).
    size_t write = 3;
    // The read goes on with its fetch frame and reply, so the search goes by the write's prefix
    // and not by a fixed index.
    while (write < transfers.size() && transfers[write].rfind("W 5: 03 02 02 40", 0) != 0)
        ++write;
    ASSERT_LT(write, transfers.size());
    // The line ends in the value byte as two hex digits. Reversing it gives the register's value:
    // a sent 0x08 would mean that bit 4 is still set.
    const unsigned sent = std::stoul(transfers[write].substr(transfers[write].size() - 2), nullptr, 16);
    EXPECT_EQ(IceReverseBits(static_cast<uint8_t>(sent)) & 0x10, 0);
    EXPECT_EQ(sim.pc, static_cast<int32_t>(AddressOfLine(13))) << "PAGE3 ran, MOV M0 #0 is next";
    EXPECT_EQ(runStarts, 1) << "the target access takes its snapshot first";
    EXPECT_FALSE(ice.State().fullConnect);
}

TEST_F(IceSteppingTest, StepIntoACallEntersTheCalledRoutine)
{
    StopAtLine(18); // CALL1 Delay
    ASSERT_TRUE(ice.AsmStepInto());
    EXPECT_EQ(program.RecordAt(ice.State().pcCopy).line, 31u) << "Delay's PAGE0";
    EXPECT_EQ(program.Image().CurrentPosition().line, 31u);
}

// A routine of another file whose first statement has the number of the
// calling line: the step stops there all the same, as the place is another.
TEST_F(IceSteppingTest, StepIntoACallOfAnotherFileStopsAtItsLineOfTheCallersNumber)
{
    std::filesystem::create_directories(program.PathToBuild().parent_path());
    std::ofstream(program.PathToBuild().replace_filename("greet.inc"), std::ios::binary)
        << "; Greet: shows A on port P2.\n;\nGreet:\n        PAGE1\n        MOV     P2 A\n        RET1\n";
    const std::string source = "TQ40K12S\nPROGRAM\nStart:\n        CALL1   Greet\n        JMP     Start\n"
                               "        INCLUDE greet.inc\n";
    ASSERT_TRUE(StartOn(source));
    ASSERT_EQ(sim.pc, 0);
    ASSERT_EQ(program.RecordAt(0).line, 4u);
    ASSERT_TRUE(ice.AsmStepInto());
    const assembler::CodeRecord stop = program.RecordAt(ice.State().pcCopy);
    EXPECT_EQ(ice.State().pcCopy, 4u) << "Greet's PAGE1";
    EXPECT_EQ(stop.line, 4u);
    EXPECT_NE(stop.file, program.RecordAt(0).file);
    EXPECT_EQ(program.Image().CurrentPosition().file, stop.file);
}

TEST_F(IceSteppingTest, StepOverACallRunsToTheNextLineWithATemporaryBreakpoint)
{
    StopAtLine(18);
    // Taken after StopAtLine, so that the frames of getting here are not counted.
    const size_t before = pelcon.Transcript().size();
    ASSERT_TRUE(ice.AsmStepOver());
    EXPECT_EQ(program.RecordAt(ice.State().pcCopy).line, 19u);
    EXPECT_EQ(TemporaryRegisterWrites(before), 2u) << "set, then cleared";
    EXPECT_FALSE(ice.HasBreakpointAt(AddressOfLine(19)));
}

TEST_F(IceSteppingTest, StepOverACallWhoseReturnHoldsABreakpointSetsNoTemporaryOne)
{
    StopAtLine(18);
    ASSERT_TRUE(ice.SetBreakpoint(AddressOfLine(19), true));
    const size_t before = pelcon.Transcript().size();
    ASSERT_TRUE(ice.AsmStepOver());
    EXPECT_EQ(program.RecordAt(ice.State().pcCopy).line, 19u);
    EXPECT_EQ(TemporaryRegisterWrites(before), 0u);
    EXPECT_TRUE(ice.HasBreakpointAt(AddressOfLine(19))) << "the user's breakpoint stays";
}

TEST_F(IceSteppingTest, StepOverAPlainLineStepsItsInstructions)
{
    StopAtLine(19);
    ASSERT_TRUE(ice.AsmStepOver());
    EXPECT_EQ(program.RecordAt(ice.State().pcCopy).line, 20u);
}

TEST_F(IceSteppingTest, StepOutEndsAfterTheReturn)
{
    StopAtLine(40); // RET1
    ASSERT_TRUE(ice.AsmStepOut());
    EXPECT_EQ(program.RecordAt(ice.State().pcCopy).line, 19u);
    EXPECT_EQ(sim.pc, static_cast<int32_t>(AddressOfLine(19)));
}

TEST_F(IceSteppingTest, StepOutOfTheRoutineBodyRunsToTheReturn)
{
    StopAtLine(34); // MOV A DLY1, in Delay's loop
    ASSERT_TRUE(ice.AsmStepOut());
    EXPECT_EQ(program.RecordAt(ice.State().pcCopy).line, 19u);
}

TEST_F(IceSteppingTest, BreakEndsAStepIntoOnASelfLoopingLine)
{
    ASSERT_TRUE(StartOn("TQ40K12S\nPROGRAM\nL:\n\tJMP\tL\n"));
    std::thread stopper([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        SetStopFlag(run);
    });
    // The jump lands on its own line, so no change of line ends the step and the stop flag has to.
    // EXPECT lets the test reach join(): a failed ASSERT would return before it, and destroying a
    // joinable std::thread ends the process.
    EXPECT_TRUE(ice.AsmStepInto());
    stopper.join();
    EXPECT_EQ(sim.pc, 0);
}

TEST_F(IceSteppingTest, AStepAfterAUserHaltOutsideALuCommandIsRefused)
{
    StopAtLine(18);
    // Both conditions are set by hand: the user's halt and an active Lu source. The next test
    // keeps the second without the first, and its step is not refused.
    ice.State().haltedByUser = true;
    run.luSourceActive = 1;
    const size_t before = pelcon.Transcript().size();
    ice.StepOver();
    EXPECT_EQ(messages->Messages(),
              (std::vector<platform::RecordingPresenter::Message>{
                  {"Single step is forbidden at this time, please execute free run(F5).\nIf you want to stop when this "
                   "Lu command finishes, you can set BreakPoint\nbefore the next Lu command and execute free run(F5).",
                   "VARLO45K", platform::kMsgOk}}));
    EXPECT_TRUE(TransfersAfter(before).empty());
    EXPECT_FALSE(ice.LuStepInto());
}

TEST_F(IceSteppingTest, AStepAfterABreakpointStopIsNotRefused)
{
    StopAtLine(18);
    run.luSourceActive = 1;
    EXPECT_FALSE(ice.StepForbidden());
    EXPECT_TRUE(messages->Messages().empty());
}

} // namespace
} // namespace debugger
