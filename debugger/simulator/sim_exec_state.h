// The simulated processor's run state, one for the whole run of the
// program. Its pc is also where the ICE and the Lu emulator stand. Written
// by the run worker, read by the GUI thread between runs: the words are
// lock-free atomics; the engine entries, the log and the history's entries
// belong to the run worker (the history's position words are atomic).
#pragma once

#include "session/debug_run_state.h"
#include "simulator/sim_history.h"
#include "simulator/sim_recent_addresses.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

namespace debugger {

// One past the last valid code address.
inline constexpr int32_t kCodeAddressLimit = 0x40000;

// The instruction engine's entry points. Nothing sets them in this program:
// an empty entry is never called.
struct SimEngineEntries {
    // Executes the instruction at pc; 0 on success, nonzero on a fault.
    std::function<int()> step;
    std::function<void()> afterFault;
    std::function<void()> resetChip;
    // The backward replay, given the code word at pc.
    std::function<void(uint16_t)> replayBackward;
};

// The log commands' files and counters.
struct SimLogState {
    std::ofstream file; // none open at start
    std::ofstream sound; // the .SND file of the sound commands
    std::string path;
    int32_t lastAddress = -1; // the instruction address logged last; -1 at run start
    int32_t byteColumn = 0;
    int32_t lineCount = 0;
    int32_t datCounter = 0; // the next LOG%02d.DAT
    // How often each logged 12-bit value came (bytes that wrap).
    std::array<uint8_t, 4096> valueCounts{};
};

struct SimExecState {
    RunFlag pc{0};      // below kCodeAddressLimit when valid
    RunFlag prevPc{0};  // pc before the last step
    RunFlag faultPc{0}; // where a step left the code

    SimEngineEntries engine;

    RunFlag errorCode{0}; // reason of the last stop request, 0..12
    RunFlag stopByError{0};
    RunFlag stopByErrorQuiet{0};
    // Marker word of the pc's line for the editor's margin: 0x10000 the error icon, 0x10 the other.
    RunFlag pcLineMarker{0};
    // A run loop stopped at a breakpoint or an invalid position.
    RunFlag breakHit{0};
    // After an engine fault the fault becomes a stop request.
    RunFlag faultStopPending{0};
    RunFlag stepOverFirst{0};  // 1 until step over sees its first call
    RunFlag stepOverReturn{0}; // the return address of that call
    RunFlag stepOutLevel{0};   // the call level step out started at
    RunFlag stepOutDone{0};

    // Each run start adds 2 and sets bit 0, each run end clears bit 0.
    std::atomic<uint32_t> runSerial{0};
    std::atomic<uint32_t> cycleCount{0};
    // The ICE's cycles a second over its last free run (0 before one); the
    // ICE's cycle text shows it.
    std::atomic<uint32_t> iceCyclesPerSecond{0};
    RunFlag simTimeMs{0};
    RunFlag plotStarted{0};
    SimLogState log;
    SimHistory history;
    SimRecentAddresses recent;
    // The simulator support library: 0 not tried, 1 bound, -1 failed.
    RunFlag supportLibraryState{0};
};

// The body of Break: every run loop stops at its next check.
inline void SetStopFlag(DebugRunState& run) { run.stopFlag = 1; }

// Set PC forgets the history and the recent data addresses.
inline void SimClearHistory(SimExecState& sim)
{
    sim.history.Clear();
    sim.recent.Clear();
}
// The packed trace position the cycle text shows.
inline uint32_t SimGetTraceCount(const SimExecState& sim) { return sim.history.TracePosition(); }
// Whether a replay can go that way: only once the chip tables were applied for debugging.
inline bool SimHasHistory(const SimExecState& sim, const DebugRunState& run, bool forward)
{
    if (!run.debugTablesReady)
        return false;
    return forward ? sim.history.HasUnread() : sim.history.HasEarlier();
}

} // namespace debugger
