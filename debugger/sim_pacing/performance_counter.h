// The high-resolution counter that paces simulated runs: a steady clock
// read in ticks of a frequency the caller chooses (tests give odd ones).
#pragma once

#include <chrono>
#include <cstdint>

namespace debugger {

class PerformanceCounter {
public:
    virtual ~PerformanceCounter() = default;
    virtual bool Available() { return true; }
    // Ticks per second.
    virtual int64_t Frequency() = 0;
    virtual int64_t Now() = 0;
};

class SteadyPerformanceCounter : public PerformanceCounter {
public:
    explicit SteadyPerformanceCounter(int64_t frequency = 10'000'000) : frequency_(frequency) {}

    int64_t Frequency() override { return frequency_; }
    int64_t Now() override
    {
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
        // Whole seconds and the rest apart, so the product cannot overflow.
        return ns / 1'000'000'000 * frequency_ + ns % 1'000'000'000 * frequency_ / 1'000'000'000;
    }

private:
    int64_t frequency_;
};

} // namespace debugger
