/*
 * Turns timer ticks into a percentage that stays below 100 until Set(100) comes from outside or
 * Begin gets a total of 0.
 */
#include "run_window/download_progress.h"

namespace debugger {

void DownloadProgress::Begin(uint32_t total)
{
    total_ = total;
    done_ = 0;
    timerRunning_ = total != 0;
    Set(total == 0 ? kMaximum : 0);
}

void DownloadProgress::Tick()
{
    if (!timerRunning_)
        return;
    done_ += kStepPerTick;
    // A running timer implies a nonzero total_, so the division holds; 56000 of 1120000 gives 5.
    const uint64_t percent = done_ * 100 / total_;
    if (percent < static_cast<uint64_t>(kMaximum))
        Set(static_cast<int>(percent / 5 * 5));
    else
        timerRunning_ = false;
}

void DownloadProgress::Set(int percent)
{
    if (percent == kMaximum)
        timerRunning_ = false;
    percent_ = percent;
}

} // namespace debugger
