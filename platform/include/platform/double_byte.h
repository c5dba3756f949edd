// Text is bytes in code page 936: a lead byte starts a two-byte character
// whose second byte may look like an ASCII letter or a backslash.
#pragma once

namespace platform {

inline bool IsDoubleByteLead(unsigned char byte)
{
    return byte >= 0x81 && byte <= 0xFE;
}

} // namespace platform
