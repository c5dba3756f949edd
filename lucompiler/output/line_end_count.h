// Line ends in a text, counted eight bytes at a time: lines are short, but
// the bytes between their ends are more than the ends.
#pragma once

#include "reader/eight_bytes.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace lubrik {

// The high bit of every byte of the word that is '\n'; no other bit.
inline uint64_t LineEndBits(uint64_t word) { return eight_bytes::ZeroBytes(word ^ eight_bytes::Spread('\n')); }

// The line ends of one word: each marked byte adds one to the top byte.
inline long LineEndsOfWord(uint64_t word)
{
    return static_cast<long>(((LineEndBits(word) >> 7) * eight_bytes::kOnes) >> 56);
}

// The `count` (1 to 7) bytes of a word that lie first in memory; the others zero.
inline uint64_t FirstBytes(uint64_t word, ptrdiff_t count)
{
    const int unkept = 64 - 8 * static_cast<int>(count);
    if constexpr (std::endian::native == std::endian::little)
        return word & (~uint64_t{0} >> unkept);
    else
        return word & (~uint64_t{0} << unkept);
}

// For the few bytes written between two questions of a writer: memory may be
// read up to `readable` (at or past `end`), so that the last bytes are taken
// as a whole word too, the ones past `end` masked off.
inline long CountLineEndsWithin(const char* begin, const char* end, const char* readable)
{
    long count = 0;
    for (; end - begin >= 8; begin += 8)
        count += LineEndsOfWord(eight_bytes::Load(begin));
    if (begin == end)
        return count;
    if (readable - begin < 8)
        return count + std::count(begin, end, '\n');
    return count + LineEndsOfWord(FirstBytes(eight_bytes::Load(begin), end - begin));
}

inline long CountLineEnds(const char* begin, const char* end)
{
    constexpr ptrdiff_t kWordsALaneHolds = 255;
    constexpr uint64_t kEvenLanes = 0x00FF00FF00FF00FFULL;
    long count = 0;
    while (end - begin >= 8) {
        // Each byte lane adds up its own marks; the lanes are summed once a run.
        const char* const runEnd = begin + std::min((end - begin) / 8, kWordsALaneHolds) * 8;
        uint64_t lanes = 0;
        for (; begin != runEnd; begin += 8)
            lanes += LineEndBits(eight_bytes::Load(begin)) >> 7;
        const uint64_t pairs = (lanes & kEvenLanes) + ((lanes >> 8) & kEvenLanes);
        count += static_cast<long>((pairs * 0x0001000100010001ULL) >> 48);
    }
    return count + std::count(begin, end, '\n');
}

} // namespace lubrik
