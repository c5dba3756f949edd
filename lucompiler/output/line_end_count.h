// Line ends in a text, counted or found a block of bytes at a time: lines
// are short, but the bytes between their ends are more than the ends. To
// count, each byte lane of a block adds up the line ends that pass through
// it, and the lanes are summed once a run, before any of them can overflow.
#pragma once

#include "reader/eight_bytes.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lubrik {

// The high bit of every byte of the word that is '\n'; no other bit.
inline uint64_t LineEndBits(uint64_t word) { return eight_bytes::ZeroBytes(word ^ eight_bytes::Spread('\n')); }

// The `count` (1 to 8) bytes of a word that lie first in memory; the others zero.
inline uint64_t FirstBytes(uint64_t word, ptrdiff_t count)
{
    const int unkept = 64 - 8 * static_cast<int>(count);
    if constexpr (std::endian::native == std::endian::little)
        return word & (~uint64_t{0} >> unkept);
    else
        return word & (~uint64_t{0} << unkept);
}

// Eight lanes of a word: for targets without a vector unit we know.
struct WordLineEndLanes {
    using Lanes = uint64_t;
    static constexpr ptrdiff_t kBytes = 8;

    static Lanes None() { return 0; }
    static Lanes Add(Lanes lanes, const char* bytes) { return lanes + (LineEndBits(eight_bytes::Load(bytes)) >> 7); }
    static Lanes AddFirst(Lanes lanes, const char* bytes, ptrdiff_t count)
    {
        return lanes + (LineEndBits(FirstBytes(eight_bytes::Load(bytes), count)) >> 7);
    }
    static long Sum(Lanes lanes)
    {
        constexpr uint64_t kEvenLanes = 0x00FF00FF00FF00FFULL;
        const uint64_t pairs = (lanes & kEvenLanes) + ((lanes >> 8) & kEvenLanes);
        return static_cast<long>((pairs * 0x0001000100010001ULL) >> 48);
    }

    // The high bit of every line end's byte.
    using Marks = uint64_t;
    static Marks CopyMarkingLineEnds(char* out, const char* in)
    {
        const uint64_t word = eight_bytes::Load(in);
        std::memcpy(out, &word, sizeof word);
        return LineEndBits(word);
    }
    // The index in memory of the first byte marked.
    static int FirstMarked(Marks marks)
    {
        if constexpr (std::endian::native == std::endian::little)
            return std::countr_zero(marks) / 8;
        else
            return std::countl_zero(marks) / 8;
    }
};

#if defined(__SSE2__)

// Sixteen lanes of a vector register.
struct VectorLineEndLanes {
    using Lanes = __m128i;
    static constexpr ptrdiff_t kBytes = 16;

    static Lanes None() { return _mm_setzero_si128(); }
    static Lanes MarkedLanes(const char* bytes)
    {
        return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)), _mm_set1_epi8('\n'));
    }
    // A marked lane is all ones: taking it away adds one.
    static Lanes Add(Lanes lanes, const char* bytes) { return _mm_sub_epi8(lanes, MarkedLanes(bytes)); }
    static Lanes AddFirst(Lanes lanes, const char* bytes, ptrdiff_t count)
    {
        // Sixteen kept bytes, then sixteen dropped: read from 16 - count (1 to 16) on, the first `count` are kept.
        static constexpr char kKeep[2 * kBytes] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
        const __m128i kept = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kKeep + kBytes - count));
        return _mm_sub_epi8(lanes, _mm_and_si128(MarkedLanes(bytes), kept));
    }
    static long Sum(Lanes lanes)
    {
        // Two sums of eight lanes each, in the low 16 bits of either half.
        const __m128i halves = _mm_sad_epu8(lanes, _mm_setzero_si128());
        return _mm_cvtsi128_si32(halves) + _mm_extract_epi16(halves, 4);
    }

    // A bit for every line end, the first byte's lowest.
    using Marks = uint32_t;
    static Marks CopyMarkingLineEnds(char* out, const char* in)
    {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
        return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))));
    }
    static int FirstMarked(Marks marks) { return std::countr_zero(marks); }
};

using LineEndLanes = VectorLineEndLanes;
#else
using LineEndLanes = WordLineEndLanes;
#endif

// For the few bytes written between two questions of a writer: memory may be
// read up to `readable` (at or past `end`), so that the last bytes are taken
// as a whole block too, the ones past `end` masked off.
template <class L = LineEndLanes>
long CountLineEndsWithin(const char* begin, const char* end, const char* readable)
{
    // A lane holds up to 255: a run is that many blocks.
    constexpr ptrdiff_t kRunBytes = 255 * L::kBytes;
    long count = 0;
    if (readable - end < L::kBytes) {
        // The last part block cannot be read whole: its bytes are taken one by one.
        const ptrdiff_t partBlock = (end - begin) % L::kBytes;
        count = std::count(end - partBlock, end, '\n');
        end -= partBlock;
    }
    for (; end - begin > kRunBytes; begin += kRunBytes) {
        typename L::Lanes lanes = L::None();
        for (ptrdiff_t i = 0; i < kRunBytes; i += L::kBytes)
            lanes = L::Add(lanes, begin + i);
        count += L::Sum(lanes);
    }
    if (begin == end)
        return count;
    // Two blocks a round: most questions cover a few blocks only.
    typename L::Lanes lanes = L::None();
    ptrdiff_t left = end - begin;
    for (; left > 2 * L::kBytes; left -= 2 * L::kBytes, begin += 2 * L::kBytes)
        lanes = L::Add(L::Add(lanes, begin), begin + L::kBytes);
    if (left > L::kBytes) {
        lanes = L::Add(lanes, begin);
        begin += L::kBytes;
        left -= L::kBytes;
    }
    return count + L::Sum(L::AddFirst(lanes, begin, left));
}

template <class L = LineEndLanes>
long CountLineEnds(const char* begin, const char* end)
{
    return CountLineEndsWithin<L>(begin, end, end);
}

} // namespace lubrik
