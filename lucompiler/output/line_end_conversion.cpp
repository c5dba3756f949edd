#include "output/line_end_conversion.h"

#include <array>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
#define LUBRIK_BYTE_SHUFFLES 1
#endif

namespace lubrik {

#if defined(LUBRIK_BYTE_SHUFFLES)
namespace {

// For each set of line ends in eight bytes (bit i: byte i is an LF that
// gains a CR): where each byte of the spread half comes from (0x80: none),
// the CRs that fill those places, and the spread size.
struct Spreads {
    alignas(16) std::array<std::array<uint8_t, 16>, 256> from{};
    alignas(16) std::array<std::array<uint8_t, 16>, 256> crs{};
    std::array<uint8_t, 256> size{};
};

constexpr Spreads MakeSpreads()
{
    Spreads spreads;
    for (int lineEnds = 0; lineEnds < 256; ++lineEnds) {
        int place = 0;
        for (int byte = 0; byte < 8; ++byte) {
            if (lineEnds >> byte & 1) {
                spreads.from[lineEnds][place] = 0x80;
                spreads.crs[lineEnds][place++] = '\r';
            }
            spreads.from[lineEnds][place++] = static_cast<uint8_t>(byte);
        }
        for (int rest = place; rest < 16; ++rest)
            spreads.from[lineEnds][rest] = 0x80;
        spreads.size[lineEnds] = static_cast<uint8_t>(place);
    }
    return spreads;
}

constexpr Spreads kSpreads = MakeSpreads();

__attribute__((target("ssse3"))) inline char* StoreSpread(char* out, __m128i half, unsigned lineEnds)
{
    const __m128i from = _mm_load_si128(reinterpret_cast<const __m128i*>(kSpreads.from[lineEnds].data()));
    const __m128i crs = _mm_load_si128(reinterpret_cast<const __m128i*>(kSpreads.crs[lineEnds].data()));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_or_si128(_mm_shuffle_epi8(half, from), crs));
    return out + kSpreads.size[lineEnds];
}

} // namespace

bool ShufflesBytes()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3");
}

__attribute__((target("ssse3"))) size_t ConvertLineEndsShuffled(std::string_view text, char byteBefore, char* out)
{
    const char* in = text.data();
    const char* const end = in + text.size();
    char* const start = out;
    unsigned crBefore = byteBefore == '\r' ? 1 : 0;
    // The text was written on another processor just before: asked for well
    // ahead, its bytes come while the ones before are spread.
    constexpr ptrdiff_t kReadAhead = 1024;
    while (end - in >= 16) {
        _mm_prefetch(in + kReadAhead, _MM_HINT_T0);
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        const auto lfs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))));
        const auto crs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r'))));
        // An LF right after a CR keeps the pair as it is.
        const unsigned lone = lfs & ~(crs << 1 | crBefore);
        crBefore = crs >> 15;
        out = StoreSpread(out, bytes, lone & 0xFF);
        out = StoreSpread(out, _mm_srli_si128(bytes, 8), lone >> 8 & 0xFF);
        in += 16;
    }
    for (; in != end; ++in) {
        if (*in == '\n' && (in == text.data() ? byteBefore : in[-1]) != '\r')
            *out++ = '\r';
        *out++ = *in;
    }
    return static_cast<size_t>(out - start);
}

#else

bool ShufflesBytes() { return false; }

size_t ConvertLineEndsShuffled(std::string_view text, char byteBefore, char* out)
{
    return ConvertLineEndsBlockwise(text, byteBefore, out);
}

#endif

} // namespace lubrik
