// The three counters that a DELAY command loads, read from its encoded
// operand "seconds@fraction@" (either field may be empty).
#pragma once

#include <optional>
#include <string_view>

namespace lubrik {

// Each counter counts up to 16, so it starts at 16 minus its steps: of
// 8 ms (the fraction's last two digits, rounded; 15 for none), of 0.1 s
// and of 1 s.
struct DelayCounters {
    int eightMs;
    int tenths;
    int seconds;
};

// Nothing for a zero delay; an empty seconds field is no zero, so such a
// delay is always written.
std::optional<DelayCounters> ReadDelayCounters(std::string_view operand);

} // namespace lubrik
