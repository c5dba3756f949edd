// The ICE's bit order (bit 0 of a byte travels as bit 7), as the program
// calls it.
#pragma once

#include "hostif/ice_link_frames.h"

#include <cstddef>
#include <cstdint>

namespace debugger {

inline uint8_t ReverseBits(uint8_t byte)
{
    return IceReverseBits(byte);
}

inline void ReverseBitsInBuffer(uint8_t* buffer, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        buffer[i] = ReverseBits(buffer[i]);
}

} // namespace debugger
