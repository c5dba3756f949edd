// The encoders keep a word's segment in bits 12 to 15; the chip's voice data
// keep it in bits 10 to 13 with bits 14 and 15 clear.
#pragma once

#include <cstdint>

namespace vawen {

constexpr uint16_t RepackDpcmWord(uint16_t word)
{
    return static_cast<uint16_t>((word & 0x3FF) | ((word & 0xF000) >> 2));
}

} // namespace vawen
