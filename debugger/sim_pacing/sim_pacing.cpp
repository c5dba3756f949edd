#include "sim_pacing/sim_pacing.h"

namespace debugger {

SimPacing::SimPacing(PerformanceCounter& counter, PacingHost& host, std::atomic<uint32_t>& cycles)
    : counter_(counter), host_(host), cycles_(cycles)
{
}

void SimPacing::Start(uint32_t hz)
{
    counterAvailable_ = counter_.Available();
    frequency_ = counterAvailable_ ? counter_.Frequency() : 0;
    SetSimClock(hz == 0 ? kDefaultClock : hz);
}

void SimPacing::SetSimClock(uint32_t hz)
{
    if (!counterAvailable_) {
        mode_ = kPaceYieldOnly;
        return;
    }
    // A clock of 0 would divide by zero below; the clock stays as it was.
    if (hz == 0)
        return;
    clock_ = hz;
    sliceCycles_ = hz / 5;
    const uint64_t product = static_cast<uint64_t>(sliceCycles_) * static_cast<uint64_t>(frequency_);
    sliceTicks_ = static_cast<int64_t>(product / hz);
    maximumDebt_ = sliceTicks_ / 2;
    sliceRemainder_ = static_cast<uint32_t>(product % hz);
}

void SimPacing::ResetPacing()
{
    measuredRate_ = 0;
    yieldAccumulator_ = 0;
    lastCheckCycles_ = rateBaseCycles_ = cycles_.load();
    remainderAccumulator_ = 0;
    debt_ = 0;
    const int64_t now = counterAvailable_ ? counter_.Now() : 0;
    lastReading_ = lastCheckTime_ = displayDeadline_ = rateBaseTime_ = targetTime_ = now;
    maximumLag_ = frequency_ >> 3;
    exactAccumulator_ = 0;
}

void SimPacing::Pace()
{
    if (mode_ == kPaceAdaptive)
        PaceAdaptive();
    else if (mode_ == kPaceExact)
        PaceExact();
    else
        PaceYield();
}

void SimPacing::PaceYield()
{
    yieldAccumulator_ += yieldStep_;
    if (yieldAccumulator_ < kYieldUnit)
        return;
    yieldAccumulator_ -= kYieldUnit;
    while (yieldAccumulator_ > 0) {
        host_.Yield();
        yieldAccumulator_ -= kYieldUnit;
    }
}

void SimPacing::MeasureRate(int64_t now)
{
    // Two readings in one tick give no rate.
    const int64_t elapsed = now - rateBaseTime_;
    if (elapsed <= 0)
        return;
    const uint32_t cycles = cycles_.load();
    const uint64_t rate = static_cast<uint64_t>(cycles - rateBaseCycles_) * static_cast<uint64_t>(frequency_) /
                          static_cast<uint64_t>(elapsed);
    measuredRate_ = rate > kRateShownLimit ? kRateShownLimit - 1 : static_cast<uint32_t>(rate);
    rateBaseCycles_ = cycles;
    rateBaseTime_ = now;
}

void SimPacing::PaceAdaptive()
{
    if (cycles_.load() - lastCheckCycles_ < sliceCycles_) {
        PaceYield();
        return;
    }
    lastCheckCycles_ += sliceCycles_;
    const int64_t now = counter_.Now();
    const int64_t elapsed = now - lastCheckTime_;
    lastCheckTime_ = now;

    debt_ += elapsed - sliceTicks_;
    remainderAccumulator_ += sliceRemainder_;
    if (remainderAccumulator_ >= clock_) {
        remainderAccumulator_ -= clock_;
        debt_ -= 1;
    }
    int64_t correction = 0;
    if (debt_ > 0) {
        if (debt_ > maximumDebt_)
            debt_ = 0;
        else
            correction = debt_ >> 1;
    } else {
        if (-debt_ > maximumDebt_)
            debt_ = -maximumDebt_;
        correction = debt_;
    }
    // A slice that took no measurable time says nothing about the step.
    if (elapsed > 0)
        yieldStep_ = static_cast<int32_t>((sliceTicks_ - correction) * yieldStep_ / elapsed) | 1;

    if (now - displayDeadline_ >= frequency_) {
        while (now - displayDeadline_ >= frequency_)
            displayDeadline_ += frequency_;
        MeasureRate(now);
        host_.PostShowPc();
    }
}

void SimPacing::PaceExact()
{
    const uint32_t cycles = cycles_.load();
    if (cycles != lastCheckCycles_) {
        exactAccumulator_ += static_cast<int64_t>(cycles - lastCheckCycles_) * frequency_;
        lastCheckCycles_ = cycles;
    }
    // The target moves by frequency / clock ticks a cycle, the rest carried.
    if (exactAccumulator_ >= clock_) {
        targetTime_ += exactAccumulator_ / clock_;
        exactAccumulator_ %= clock_;
    }
    if (lastReading_ >= targetTime_)
        return;
    for (;;) {
        const int64_t now = counter_.Now();
        lastReading_ = now;
        if (now >= displayDeadline_) {
            while (now >= displayDeadline_)
                displayDeadline_ += frequency_;
            MeasureRate(now);
            host_.ShowRate();
            host_.PostShowPc();
        }
        const int64_t lag = now - targetTime_;
        if (lag > maximumLag_) {
            targetTime_ = now - maximumLag_;
            return;
        }
        if (lag >= 0)
            return;
    }
}

void SimPacing::PaceIdleCycle()
{
    const uint32_t cycles = cycles_.fetch_sub(1) - 1;
    lastCheckCycles_ = cycles - 1;
    PaceExact();
}

} // namespace debugger
