// Line ends in a text, counted eight bytes at a time: lines are short, but
// the bytes between their ends are more than the ends.
#pragma once

#include "reader/eight_bytes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace lubrik {

// The high bit of every byte of the word that is '\n'; no other bit.
inline uint64_t LineEndBits(uint64_t word) { return eight_bytes::ZeroBytes(word ^ eight_bytes::Spread('\n')); }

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
