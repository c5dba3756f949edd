// The front ends' .OK files hold unsigned 8-bit samples: 8-bit wave data as
// it is, 16-bit data reduced to its high byte in offset binary.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vawen {

// A 16-bit sample as an unsigned 8-bit one: the high byte in offset binary.
constexpr uint8_t LinearToUnsigned8(int16_t sample)
{
    return static_cast<uint8_t>(((static_cast<uint16_t>(sample) + 32768u) >> 8) & 255u);
}

// The samples of 8- or 16-bit wave data as unsigned 8-bit ones; a last odd
// byte of 16-bit data is no sample and is dropped.
std::string UnsignedSamples(std::string_view data, uint16_t bitsPerSample);

// The note of a front end that meets any other resolution.
std::string NotEightOrSixteenBits(const std::string& wavePath);

} // namespace vawen
