// The download's progress as the run window shows it: the bar does not
// follow the transfer, it climbs on a 200 ms timer by an assumed throughput
// of 56000 bytes a tick, in steps of 5 %, until the download ends.
#pragma once

#include <cstdint>

namespace debugger {

class DownloadProgress {
public:
    static constexpr int kMaximum = 100;
    static constexpr uint32_t kStepPerTick = 56000;
    static constexpr int kTickMs = 200;
    // How long the end shows 100 %.
    static constexpr int kEndShowMs = 500;

    // `total` bytes are about to go out; the timer starts. A total of 0
    // shows the end at once.
    void Begin(uint32_t total);
    // A timer tick: the next multiple of 5 below 100, or the timer stops.
    void Tick();
    void Set(int percent);

    int Percent() const { return percent_; }
    bool TimerRunning() const { return timerRunning_; }

private:
    int percent_ = 0;
    uint64_t total_ = 0;
    uint64_t done_ = 0;
    bool timerRunning_ = false;
};

} // namespace debugger
