// The simulated ICE's chip in a free run, as the stand-in plays it (a test
// convention): there is no thread of its own; at each poll of the link the
// chip runs at the model's full speed for as long as the time since the
// previous poll (at most kLongestSlice), so it keeps pace with the time that
// passes between polls. It stops before an armed breakpoint (not the first
// instruction after a start) and after HALT, exactly, and counts one cycle
// for each instruction it executes, in runs and steps alike.
#pragma once

#include "chip/tq40k_chip.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace pelcon_sim {

class ChipRun {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    // Time as the run sees it; tests give their own.
    using Now = std::function<TimePoint()>;

    // Instructions between two looks at the clock.
    static constexpr int kInstructionsPerClockLook = 4096;
    // The longest a poll runs the chip: a poll after a long gap does not
    // hold the link's other callers for the whole gap.
    static constexpr std::chrono::milliseconds kLongestSlice{25};

    // `chip` outlives the run.
    explicit ChipRun(tq40k::Tq40kChip& chip, Now now = std::chrono::steady_clock::now);

    void Start();
    void Stop() { running_ = false; }
    bool Running() const { return running_; }
    // Runs for the time since the previous poll (or the start); true when the
    // chip stopped by itself during it (a breakpoint or HALT).
    bool Poll();
    // One instruction, outside a run.
    void Step();

    // The code addresses of the armed breakpoints.
    void SetBreakpoints(std::vector<uint32_t> addresses) { breakpoints_ = std::move(addresses); }

    // Wraps at 32 bits; 0 after ResetCycles.
    uint32_t Cycles() const { return cycles_; }
    void ResetCycles() { cycles_ = 0; }

private:
    // Up to kInstructionsPerClockLook instructions; true when the chip stopped.
    bool RunBatch();
    bool BreakpointAt(uint32_t address) const;

    tq40k::Tq40kChip& chip_;
    Now now_;
    bool running_ = false;
    bool firstAfterStart_ = false;
    TimePoint lastPoll_{};
    uint32_t cycles_ = 0;
    std::vector<uint32_t> breakpoints_;
};

} // namespace pelcon_sim
