// Target values as the symbol tips show them: hexadecimal with as many
// digits as the value's width needs, and single bits.
#pragma once

#include "hosts/target_values.h"

#include <cstdint>
#include <string>

namespace debugger {

// A value and its attribute word (width in bits above bit 16, change mark below).
struct TargetRead {
    uint32_t value = 0;
    uint32_t attribute = 0;
};

// Any encoded address: RAM through the RAM window accessor (width 4 bits),
// the bit spaces of the watch rows as the bits of their location, the other
// spaces through ReadTargetValue. `name` as ReadTargetValue takes it.
TargetRead ReadValueAt(TargetValues& target, uint32_t address, std::string* name = nullptr);

// ((width + 3) / 4) hexadecimal digits of the value; empty for width 0, at most eight.
std::string FormatValueByWidth(uint32_t value, uint32_t attribute);
// The value at the address, formatted; answers its change mark.
uint32_t FormatTargetValue(TargetValues& target, uint32_t address, std::string& text);
// Bit `bit` (0..31) of the value at the address.
bool TestTargetBit(TargetValues& target, uint32_t address, uint32_t bit);

} // namespace debugger
