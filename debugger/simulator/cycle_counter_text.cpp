/*
 * Appends up to four lines to one buffer, each at the length the earlier ones returned, so a line
 * left out leaves no gap.
 */
#include "simulator/cycle_counter_text.h"

#include <cstdio>

namespace debugger {

std::string CycleCounterText(const CycleFigures& figures)
{
    const uint32_t count = figures.tracePosition & 0xFFFF;
    const long rate = static_cast<long>(figures.cyclesPerSecond);
    char text[160];
    int length = std::snprintf(text, sizeof text, "Cyc: %13X\n", figures.cycles);
    if (!figures.iceConnected)
        length += std::snprintf(text + length, sizeof text - length, "mS:  % 13ld\n", static_cast<long>(figures.simTimeMs));
    length += std::snprintf(text + length, sizeof text - length, "Cyc/Sec: % 9ld", rate);
    // A tracePosition of 0x00030010 has index 3 and count 16 and passes; 0x0003FFFF does not.
    if (count <= 0x1000)
        std::snprintf(text + length, sizeof text - length, "\nTrace: % 5d/% 5d", static_cast<int>(figures.tracePosition >> 16),
                      static_cast<int>(count));
    return text;
}

} // namespace debugger
