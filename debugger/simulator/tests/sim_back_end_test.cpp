/*
 * Runs the simulator back end over a scripted engine and a map of code records, and checks where
 * go, the steps and run to cursor come to rest. A test fills the image, sets what the run starts
 * from, makes one call, then reads the outcome from the shared sim, run, shell and image objects.
 * The engine step does not advance the program counter itself; the back end does that after the
 * step. The last test builds its own parts to run with no engine at all.
 */
#include "sim_fixture.h"

#include "pin_stimulus/pin_stimulus.h"
#include "sim_pacing/sim_pacing.h"
#include "simulator/sim_back_end.h"

#include <gtest/gtest.h>

namespace debugger {
namespace {

using testing::MapImage;
using testing::RunStateShell;
using testing::StridingCounter;

struct SimBackEndTest : ::testing::Test, testing::SimBackEndParts {
    std::vector<std::string> calls;
    // The parts sit in a base class, so they are constructed before the back end that refers to
    // them and destroyed after it.
    SimBackEnd backEnd{sim, run, image, shell, pacing, nullptr, Hooks()};

    SimBackEndHooks Hooks()
    {
        SimBackEndHooks hooks;
        hooks.snapshotTargetValues = [this] { calls.push_back("snapshot"); };
        hooks.runEnded = [this] { calls.push_back("ended"); };
        hooks.setSimSound = [this](bool on) { calls.push_back(on ? "sound on" : "sound off"); };
        return hooks;
    }

    void SetUp() override
    {
        pacing.Start(1'000'000);
        // The scripted engine: each instruction takes one cycle; jumps by the script.
        sim.engine.step = [this] {
            ++sim.cycleCount;
            // The back end adds one after the step, so a jump to 5 has to leave 4 here.
            if (auto jump = jumps.find(sim.pc); jump != jumps.end())
                sim.pc = jump->second - 1;
            return 0;
        };
        sim.engine.afterFault = [] {};
    }

    std::map<int32_t, int32_t> jumps;
};

TEST_F(SimBackEndTest, GoStopsWhereNoStatementStarts)
{
    for (int32_t address = 0; address < 4; ++address)
        image.Add(address, 10 + address);
    // Addresses 0 to 3 start statements and 4 does not, so the run takes four steps and rests at 4
    // as if on a break.
    image.Add(4, 14, assembler::kMarkLaterWord);
    backEnd.SimGo();
    EXPECT_EQ(sim.pc, 4);
    EXPECT_EQ(sim.breakHit, 1);
    EXPECT_EQ(sim.cycleCount, 4u);
    EXPECT_EQ(shell.state, 2);
    // The serial moves twice in a run, at its start and at its end, so one finished run leaves 2.
    EXPECT_EQ(sim.runSerial, 2u);
    EXPECT_EQ(image.current.line, 14u);
    EXPECT_EQ(calls, (std::vector<std::string>{"snapshot", "sound on", "sound off", "ended"}));
}

TEST_F(SimBackEndTest, AStepOutOfTheCodeGoesBackAndStops)
{
    image.Add(0x3FFFF, 7);
    sim.pc = 0x3FFFF;
    backEnd.SimStepInto();
    EXPECT_EQ(sim.pc, 0x3FFFF);
    EXPECT_EQ(sim.prevPc, 0x3FFFF);
    // The address the step reached, 0x3FFFF + 1, is kept as the fault address while the program
    // counter goes back to where the step began.
    EXPECT_EQ(sim.faultPc, 0x40000);
    EXPECT_EQ(run.stopFlag, 1);
}

TEST_F(SimBackEndTest, AStepOntoDataGoesBackAndStops)
{
    image.Add(5, 7);
    image.Add(6, 0, assembler::kMarkData);
    sim.pc = 5;
    backEnd.SimStepInto();
    EXPECT_EQ(sim.pc, 5);
    EXPECT_EQ(sim.faultPc, 6);
    EXPECT_EQ(run.stopFlag, 1);
}

TEST_F(SimBackEndTest, StepOverRunsToTheNextLine)
{
    // Line 10 spans 0..2, line 11 starts at 3.
    image.Add(0, 10);
    image.Add(1, 10, assembler::kMarkLaterWord);
    image.Add(2, 10, assembler::kMarkLaterWord);
    image.Add(3, 11);
    backEnd.SimStepOver();
    EXPECT_EQ(image.current.line, 11u);
    EXPECT_EQ(sim.pc, 3);
    // Reaching the next line is the normal end of a step over, so no stop is requested, unlike in
    // the two tests above.
    EXPECT_EQ(run.stopFlag, 0);
}

TEST_F(SimBackEndTest, RunToCursorStopsAtTheStoredLine)
{
    for (int32_t address = 0; address < 8; ++address)
        image.Add(address, 20 + address);
    // The cursor is the image's current position, so it must be set before the run, which stores
    // its own position there when it stops.
    image.current = image.RecordAt(6);
    backEnd.SimRunToCursor();
    EXPECT_EQ(sim.pc, 6);
    EXPECT_EQ(sim.breakHit, 0);
}

TEST_F(SimBackEndTest, AHaltedChipStopsAsHaltStop)
{
    image.Add(0, 1);
    image.Add(1, 2);
    // The halt state is set before the step and must survive it; an ordinary stop would leave 2.
    shell.state = 4;
    backEnd.SimStepInto();
    EXPECT_EQ(shell.state, 4);
    EXPECT_EQ(sim.pc, 0); // a halted chip does not move on
}

TEST_F(SimBackEndTest, AStopRequestPutsThePcBackAndForgetsTheLine)
{
    image.Add(0, 1);
    image.Add(1, 2);
    // This step replaces the one from SetUp and raises the stop request from inside the
    // instruction, before the back end can advance.
    sim.engine.step = [this] {
        sim.pcLineMarker = 0x10000;
        sim.stopByError = 1;
        run.stopFlag = 1;
        return 0;
    };
    image.current = image.RecordAt(0);
    backEnd.SimGo();
    EXPECT_EQ(sim.pc, 0);
    EXPECT_EQ(image.current.line, 0u);
    EXPECT_EQ(sim.pcLineMarker, 0x10000);
}

TEST(AbsentSimEngine, EveryRunStopsAtItsFirstStep)
{
    SimExecState sim;
    DebugRunState run;
    MapImage image;
    for (int32_t address = 0; address < 4; ++address)
        image.Add(address, 1 + address);
    RunStateShell shell;
    StridingCounter counter;
    PacingHost host;
    SimPacing pacing(counter, host, sim.cycleCount);
    pacing.Start(1'000'000);
    InstallAbsentSimEngine(sim);
    // The hooks are left empty, so this run also needs the back end to cope with callbacks that
    // are not set.
    SimBackEnd backEnd(sim, run, image, shell, pacing, nullptr, {});
    backEnd.SimGo();
    EXPECT_EQ(run.stopFlag, 1);
    EXPECT_EQ(sim.pc, 0);
    EXPECT_EQ(sim.faultStopPending, 0);
    EXPECT_EQ(shell.state, 2);
}

} // namespace
} // namespace debugger
