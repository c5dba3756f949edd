// The value texts of the Lu debugger variables: the port filter, the pin
// levels of the output-state variables and each variable's value as the
// variable view shows it. Qt-free.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace debugger {
struct LuDebugVariable;
}

namespace views {

class LuViewSource;

// Pins 3 down to 0, each a level: 0 "0", 1 "FV", 2 "1", 3 "X".
class LuPortStateText {
public:
    void Reset() { slots_.fill(0); }
    // Each pin set in `value` whose slot is still 0 takes `level`.
    void Apply(std::uint32_t value, int level);
    // The levels of pins 3, 2, 1 and 0, blank-separated.
    std::string Text() const;
    std::string TwoValues(std::uint32_t a, std::uint32_t b);
    std::string ThreeValues(std::uint32_t a, std::uint32_t b, std::uint32_t c);

private:
    std::array<int, 4> slots_{}; // pin 3 first
};

// "P" or "p" and a digit: only when the chip has a port of the same first
// two characters (any case). Every other name passes.
bool PassesPortFilter(std::string_view name, const std::vector<std::string>& ports);

// A name starting with "FREQ" in any case: the frequency of RH and RL.
bool IsFrequencyVariable(std::string_view name);

// The value text of a variable (GetVariableText).
std::string GetVariableText(const debugger::LuDebugVariable& variable, LuViewSource& source);

} // namespace views
