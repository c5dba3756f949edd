// The simulated LCD's RAM: one bit per SEG/COM pair in 4096 32-bit words,
// and which dots a write of the simulated program must draw. The bits of
// SEG s start at word s << (w - 5), w the larger of 5 and the layout's COM
// index width; COM c is bit c % 32 of word c / 32 of them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace debugger {

struct LcdDot {
    uint32_t element; // (seg << COM index width) + com
    bool lit;
};

class LcdRam {
public:
    static constexpr size_t kWords = 4096;
    static constexpr uint32_t kMaxCount = 16;

    explicit LcdRam(uint32_t comIndexWidth = 5) : comIndexWidth_(comIndexWidth) {}
    void SetComIndexWidth(uint32_t width) { comIndexWidth_ = width; }

    // `count` COM bits of SEG `seg` from COM `com`; bit i of `bits` is the
    // new state of COM com + i. The dots to draw: the changed ones, or all
    // `count` of them during a full redraw. A count above 16 clears the RAM
    // and draws every dot it names; a write that would pass the RAM's end
    // is skipped whole.
    std::vector<LcdDot> Write(uint32_t seg, uint32_t com, uint32_t bits, uint32_t count, bool fullRedraw);
    bool Bit(uint32_t seg, uint32_t com) const;

private:
    // The word of (seg, com), or kWords when outside.
    size_t WordOf(uint32_t seg, uint32_t com) const;

    uint32_t comIndexWidth_;
    std::array<uint32_t, kWords> words_{};
};

} // namespace debugger
