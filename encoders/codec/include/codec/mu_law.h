// G.711 mu-law expansion.
#pragma once

#include <cstdint>

namespace codec {

// The 16-bit linear value of a mu-law byte (-32124 to 32124).
int16_t MuLawToLinear(uint8_t byte);

} // namespace codec
