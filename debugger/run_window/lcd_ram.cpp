/*
 * Maps a SEG/COM pair to a word and a bit; a read outside the RAM gives false, and Write checks
 * its whole range before it stores a dot.
 */
#include "run_window/lcd_ram.h"

#include <algorithm>

namespace debugger {

size_t LcdRam::WordOf(uint32_t seg, uint32_t com) const
{
    // Widths below 5 still take one full word a SEG; width 7 gives shift 2, so SEG 1, COM 100 is
    // word 4 + 3 = 7.
    const uint32_t shift = std::max<uint32_t>(5, comIndexWidth_) - 5;
    const uint64_t word = (static_cast<uint64_t>(seg) << shift) + com / 32;
    return word < kWords ? static_cast<size_t>(word) : kWords;
}

bool LcdRam::Bit(uint32_t seg, uint32_t com) const
{
    const size_t word = WordOf(seg, com);
    return word < kWords && (words_[word] >> (com % 32) & 1) != 0;
}

std::vector<LcdDot> LcdRam::Write(uint32_t seg, uint32_t com, uint32_t bits, uint32_t count, bool fullRedraw)
{
    const bool clearAll = count > kMaxCount;
    if (clearAll)
        words_.fill(0);
    for (uint32_t i = 0; i < count; ++i)
        if (WordOf(seg, com + i) == kWords)
            return {};
    std::vector<LcdDot> dots;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t c = com + i;
        uint32_t& word = words_[WordOf(seg, c)];
        const uint32_t mask = 1u << (c % 32);
        // Shifting a 32-bit value by 32 or more is undefined, so dots from i = 32 on count as
        // unlit.
        const bool lit = i < 32 && (bits >> i & 1) != 0;
        const bool changed = ((word & mask) != 0) != lit;
        word = lit ? word | mask : word & ~mask;
        if (changed || fullRedraw || clearAll)
            dots.push_back({(seg << comIndexWidth_) + c, lit});
    }
    return dots;
}

} // namespace debugger
