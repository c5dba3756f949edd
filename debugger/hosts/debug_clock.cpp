#include "hosts/debug_clock.h"

#include <thread>

namespace debugger {
namespace {

std::chrono::steady_clock::time_point ProgramStart()
{
    static const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    return start;
}

// Taken at load time, so that the count starts with the program.
const std::chrono::steady_clock::time_point programStartTaken = ProgramStart();

} // namespace

uint32_t SteadyDebugClock::ElapsedMs()
{
    const auto elapsed = std::chrono::steady_clock::now() - ProgramStart();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void SteadyDebugClock::Sleep(std::chrono::milliseconds span) { std::this_thread::sleep_for(span); }

} // namespace debugger
