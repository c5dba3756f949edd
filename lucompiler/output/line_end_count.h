// Line ends in a text, counted eight bytes at a time: lines are short, but
// the bytes between their ends are more than the ends.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace lubrik {
namespace line_end_words {

inline constexpr uint64_t kLowBits = 0x7F7F7F7F7F7F7F7FULL;
inline constexpr uint64_t kOnes = 0x0101010101010101ULL;

inline uint64_t LoadWord(const char* bytes)
{
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// The high bit of every byte of the word that is '\n'; no other bit.
inline uint64_t LineEndBits(uint64_t word)
{
    const uint64_t zeroWhereLineEnd = word ^ ('\n' * kOnes);
    return ~(((zeroWhereLineEnd & kLowBits) + kLowBits) | zeroWhereLineEnd | kLowBits);
}

} // namespace line_end_words

inline long CountLineEnds(const char* begin, const char* end)
{
    using namespace line_end_words;
    constexpr ptrdiff_t kWordsALaneHolds = 255;
    constexpr uint64_t kEvenLanes = 0x00FF00FF00FF00FFULL;
    long count = 0;
    while (end - begin >= 8) {
        // Each byte lane adds up its own marks; the lanes are summed once a run.
        const char* const runEnd = begin + std::min((end - begin) / 8, kWordsALaneHolds) * 8;
        uint64_t lanes = 0;
        for (; begin != runEnd; begin += 8)
            lanes += LineEndBits(LoadWord(begin)) >> 7;
        const uint64_t pairs = (lanes & kEvenLanes) + ((lanes >> 8) & kEvenLanes);
        count += static_cast<long>((pairs * 0x0001000100010001ULL) >> 48);
    }
    return count + std::count(begin, end, '\n');
}

} // namespace lubrik
