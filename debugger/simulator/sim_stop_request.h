// The simulator's stop requests with an error code: the instruction
// handlers ask for a stop, the run loop sees the stop flag, and the stop's
// message comes from SimRunErrorText.
#pragma once

#include "simulator/sim_exec_state.h"

namespace debugger {

// The marker word that makes the editor draw its error icon on the pc's line.
inline constexpr int32_t kPcLineErrorMarker = 0x10000;

inline void RequestSimStop(SimExecState& sim, DebugRunState& run, int32_t code)
{
    sim.pcLineMarker = kPcLineErrorMarker;
    sim.errorCode = code;
    run.stopFlag = 1;
    sim.stopByError = 1;
}

inline void RequestSimStopQuiet(SimExecState& sim, DebugRunState& run, int32_t code)
{
    sim.errorCode = code;
    run.stopFlag = 1;
    sim.stopByErrorQuiet = 1;
}

} // namespace debugger
