// The program's elapsed-time clock and the sleeps of the debugger's workers,
// behind an interface so that tests run the session timing on their own time.
#pragma once

#include <chrono>
#include <cstdint>

namespace debugger {

class DebugClock {
public:
    virtual ~DebugClock() = default;
    // Milliseconds since the program started; wraps after 49 days.
    virtual uint32_t ElapsedMs() = 0;
    // A worker's pause.
    virtual void Sleep(std::chrono::milliseconds span) = 0;
};

// The steady clock, counted from the first use in the process.
class SteadyDebugClock : public DebugClock {
public:
    uint32_t ElapsedMs() override;
    void Sleep(std::chrono::milliseconds span) override;
};

} // namespace debugger
