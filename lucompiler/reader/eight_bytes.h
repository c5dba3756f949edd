// Eight bytes of a text taken as one word, so that a scan of the script or
// of an output tests them together for a byte value.
#pragma once

#include <cstdint>
#include <cstring>

namespace lubrik::eight_bytes {

inline constexpr uint64_t kOnes = 0x0101010101010101ull;
inline constexpr uint64_t kHighBits = 0x80 * kOnes;

inline uint64_t Load(const char* bytes)
{
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// A word whose eight bytes are `byte`.
constexpr uint64_t Spread(char byte) { return static_cast<unsigned char>(byte) * kOnes; }

// Nonzero when a byte of the word is zero: the high bit of the lowest zero
// byte is set, and a borrow may set it in bytes above that one too.
constexpr uint64_t LowestZeroByte(uint64_t word) { return (word - kOnes) & ~word & kHighBits; }

// The high bit of exactly the bytes of the word that are zero.
constexpr uint64_t ZeroBytes(uint64_t word)
{
    constexpr uint64_t kLowBits = ~kHighBits;
    return ~(((word & kLowBits) + kLowBits) | word | kLowBits);
}

} // namespace lubrik::eight_bytes
