/*
 * Converts mu-law bytes to 16-bit linear samples through a table computed at compile time, so that
 * each conversion costs one lookup.
 */
#include "codec/mu_law.h"

#include <array>
#include <cstddef>

namespace codec {

namespace {

constexpr int16_t Expand(uint8_t byte)
{
    const int complement = uint8_t(~byte);
    // Byte 0x00 complements to 0xFF: ((15 << 3) + 132) << 7 is 32256, less 132 is 32124, and the
    // set sign bit makes it -32124.
    const int magnitude = ((((complement & 0x0F) << 3) + 0x84) << ((complement & 0x70) >> 4)) - 0x84;
    return int16_t((complement & 0x80) ? -magnitude : magnitude);
}

constexpr std::array<int16_t, 256> MakeTable()
{
    std::array<int16_t, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[std::size_t(i)] = Expand(uint8_t(i));
    return table;
}

constexpr std::array<int16_t, 256> kTable = MakeTable();

} // namespace

int16_t MuLawToLinear(uint8_t byte) { return kTable[byte]; }

} // namespace codec
