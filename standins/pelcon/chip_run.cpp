/*
 * Advances the chip in batches inside Poll, on the caller's thread, until the time slice ends or
 * RunBatch reports a stop.
 */
#include "chip_run.h"

#include <algorithm>

namespace pelcon_sim {

ChipRun::ChipRun(tq40k::Tq40kChip& chip, Now now) : chip_(chip), now_(std::move(now)) {}

void ChipRun::Start()
{
    // A repeated start must not skip a breakpoint again or lose the time already owed.
    if (running_)
        return;
    running_ = true;
    firstAfterStart_ = true;
    lastPoll_ = now_();
}

bool ChipRun::Poll()
{
    if (!running_)
        return false;
    const TimePoint start = now_();
    // A 10 ms gap runs 10 ms, an 80 ms gap 25 ms.
    const TimePoint deadline = start + std::min<TimePoint::duration>(start - lastPoll_, kLongestSlice);
    bool stopped = false;
    do
        stopped = RunBatch();
    while (!stopped && now_() < deadline);
    lastPoll_ = now_();
    return stopped;
}

void ChipRun::Step()
{
    ++cycles_;
    chip_.Step();
}

bool ChipRun::RunBatch()
{
    for (int i = 0; i < kInstructionsPerClockLook; ++i) {
        // Checked before executing, so the program counter rests on the breakpoint.
        if (!firstAfterStart_ && BreakpointAt(chip_.Pc())) {
            running_ = false;
            return true;
        }
        firstAfterStart_ = false;
        ++cycles_;
        if (chip_.Step() == tq40k::StepResult::kHalted) {
            running_ = false;
            return true;
        }
    }
    return false;
}

bool ChipRun::BreakpointAt(uint32_t address) const
{
    return std::find(breakpoints_.begin(), breakpoints_.end(), address) != breakpoints_.end();
}

} // namespace pelcon_sim
