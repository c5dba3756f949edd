// The pacing of simulated runs: after every simulated instruction one
// pacing step holds the cycle count in step with the performance counter,
// so a chip clocked at N cycles a second runs at N cycles a second; once a
// second it measures the rate reached, shows it in the run window and asks
// the frame to show the pc's line. Run thread, except SetSimClock.
#pragma once

#include "sim_pacing/performance_counter.h"

#include <atomic>
#include <cstdint>

namespace debugger {

// What a pacing step reports; run thread, the calls post and return.
class PacingHost {
public:
    virtual ~PacingHost() = default;
    // The run window's status 5: cycles, simulated time and the rate.
    virtual void ShowRate() {}
    // Frame code 5, unless the main window is minimised.
    virtual void PostShowPc() {}
    // Gives the processor away (a sleep of 0 ms).
    virtual void Yield() {}
};

inline constexpr int kPaceYieldOnly = 0;
inline constexpr int kPaceAdaptive = 1;
inline constexpr int kPaceExact = 2;

class SimPacing {
public:
    static constexpr uint32_t kDefaultClock = 1'000'000;
    static constexpr int32_t kYieldUnit = 4096;
    static constexpr uint32_t kRateShownLimit = 10'000'000;

    SimPacing(PerformanceCounter& counter, PacingHost& host, std::atomic<uint32_t>& cycles);

    // Recomputes the slice constants for `hz` simulated cycles a second.
    void SetSimClock(uint32_t hz);
    // At start-up: the counter's frequency, and the clock (1 MHz when 0).
    void Start(uint32_t hz);
    void ResetPacing();

    void PaceYield();
    void PaceAdaptive();
    void PaceExact();
    // One cycle of real time passes while the count stands still (a halted chip).
    void PaceIdleCycle();
    // The step the mode selects.
    void Pace();

    uint32_t Clock() const { return clock_; }
    uint32_t SliceCycles() const { return sliceCycles_; }
    int64_t SliceTicks() const { return sliceTicks_; }
    uint32_t SliceRemainder() const { return sliceRemainder_; }
    int64_t MaximumDebt() const { return maximumDebt_; }
    int64_t MaximumLag() const { return maximumLag_; }
    int Mode() const { return mode_; }
    int32_t YieldStep() const { return yieldStep_; }
    int64_t Debt() const { return debt_; }
    int64_t TargetTime() const { return targetTime_; }
    uint32_t MeasuredRate() const { return measuredRate_.load(std::memory_order_relaxed); }

private:
    void MeasureRate(int64_t now);

    PerformanceCounter& counter_;
    PacingHost& host_;
    std::atomic<uint32_t>& cycles_;

    uint32_t clock_ = 0;
    uint32_t sliceCycles_ = 0;
    int64_t frequency_ = 0;
    bool counterAvailable_ = false;
    int64_t sliceTicks_ = 0;
    uint32_t sliceRemainder_ = 0;
    int64_t maximumDebt_ = 0;
    int64_t maximumLag_ = 0;
    int mode_ = kPaceExact;
    int32_t yieldStep_ = kYieldUnit;
    int32_t yieldAccumulator_ = 0;
    uint32_t lastCheckCycles_ = 0;
    int64_t lastReading_ = 0;
    int64_t lastCheckTime_ = 0;
    int64_t remainderAccumulator_ = 0;
    int64_t debt_ = 0;
    int64_t displayDeadline_ = 0;
    int64_t rateBaseTime_ = 0;
    uint32_t rateBaseCycles_ = 0;
    // Read by the GUI thread for the run window and the cycle text.
    std::atomic<uint32_t> measuredRate_ = 0;
    int64_t exactAccumulator_ = 0;
    int64_t targetTime_ = 0;
};

} // namespace debugger
