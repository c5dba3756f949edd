// A hash of a name that ignores the case of its letters as the settings and
// the assembler compare names: ASCII letters fold to upper case, but never
// the trail byte of a double-byte character.
#pragma once

#include "platform/double_byte.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace platform {

namespace no_case_hash_detail {

inline uint32_t Finish(uint64_t hash)
{
    // Names that differ in their last characters only spread over the low bits too.
    hash ^= hash >> 32;
    auto folded = static_cast<uint32_t>(hash);
    folded ^= folded >> 16;
    folded *= 0x7feb352du;
    return folded ^ (folded >> 15);
}

inline uint64_t Load(const char* at, size_t bytes)
{
    uint64_t word = 0;
    std::memcpy(&word, at, bytes);
    return word;
}

// A word of a name of ASCII bytes only (none from 0x80 up) mixed into the
// hash, its lower-case letters without their case bit; false for a word
// with another byte.
inline bool MixAscii(uint64_t word, uint64_t& hash)
{
    constexpr uint64_t kOnes = 0x0101010101010101u;
    constexpr uint64_t kHighBits = 0x8080808080808080u;
    if (word & kHighBits)
        return false;
    const uint64_t fromA = word + (0x80 - 'a') * kOnes;     // high bit: from 'a' up
    const uint64_t pastZ = word + (0x80 - 'z' - 1) * kOnes; // high bit: past 'z'
    word -= ((fromA & ~pastZ) & kHighBits) >> 2;            // 0x80 >> 2 is the case bit
    hash = (hash ^ word) * 0x100000001b3u;
    hash ^= hash >> 29;
    return true;
}

// Eight bytes at a time (the last word overlapping the one before it, a
// short name in loads that overlap), for a name of ASCII bytes only.
inline bool HashAscii(std::string_view name, uint64_t& hash)
{
    const char* at = name.data();
    const size_t size = name.size();
    hash = 0xcbf29ce484222325u ^ size;
    if (size >= 8) {
        for (size_t done = 0; done + 8 < size; done += 8)
            if (!MixAscii(Load(at + done, 8), hash))
                return false;
        return MixAscii(Load(at + size - 8, 8), hash);
    }
    if (size >= 4)
        return MixAscii(Load(at, 4) | Load(at + size - 4, 4) << 32, hash);
    if (size > 0) {
        const auto byte = [&](size_t i) { return uint64_t{static_cast<unsigned char>(at[i])}; };
        return MixAscii(byte(0) | byte(size / 2) << 8 | byte(size - 1) << 16, hash);
    }
    return true;
}

} // namespace no_case_hash_detail

inline uint32_t NoCaseHash(std::string_view name)
{
    uint64_t hash = 0;
    if (no_case_hash_detail::HashAscii(name, hash))
        return no_case_hash_detail::Finish(hash);
    // Names with bytes from 0x80 up (never equal to an ASCII-only name):
    // FNV-1a over the folded bytes.
    hash = 2166136261u;
    bool trail = false;
    for (const char byte : name) {
        const auto c = static_cast<unsigned char>(byte);
        hash = (hash ^ (!trail && c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c)) * 16777619u;
        trail = !trail && IsDoubleByteLead(c);
    }
    return no_case_hash_detail::Finish(hash);
}

} // namespace platform
