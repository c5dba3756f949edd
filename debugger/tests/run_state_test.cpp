/*
 * Pins the starting values of the run state and the simulator state, such as a lastAddress of -1
 * beside a pc of 0, and that SetStopFlag sets stopFlag to 1.
 */
#include "simulator/sim_exec_state.h"

#include <gtest/gtest.h>

namespace debugger {
namespace {

TEST(RunState, StartsIdleWithoutAChosenAction)
{
    const DebugRunState run;
    EXPECT_EQ(run.sessionActive, 0);
    EXPECT_EQ(run.busy, 0);
    EXPECT_EQ(run.stopFlag, 0);
    EXPECT_EQ(run.pendingAction, kNoRunAction);
    const SimExecState sim;
    EXPECT_EQ(sim.pc, 0);
    EXPECT_EQ(sim.log.lastAddress, -1);
    EXPECT_FALSE(sim.engine.step);
}

TEST(RunState, SetStopFlagAsksEveryLoopToStop)
{
    DebugRunState run;
    SetStopFlag(run);
    EXPECT_EQ(run.stopFlag, 1);
}

} // namespace
} // namespace debugger
