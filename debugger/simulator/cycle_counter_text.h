// The cycle counter's text that the Debug pane shows after every stop.
#pragma once

#include "simulator/sim_history.h"

#include <cstdint>
#include <string>

namespace debugger {

struct CycleFigures {
    uint32_t cycles = 0;
    int32_t simTimeMs = 0;
    uint32_t cyclesPerSecond = 0;
    // Index in bits 16-31, count in bits 0-15.
    uint32_t tracePosition = kNoTracePosition;
    bool iceConnected = false;
};

// The "Trace:" line shows only for a count up to 0x1000; the ICE's text has
// no "mS:" line.
std::string CycleCounterText(const CycleFigures& figures);

} // namespace debugger
