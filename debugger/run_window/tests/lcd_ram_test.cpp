/*
 * Checks which dots Write returns and what Bit reads afterwards, for one-word and four-word SEG
 * layouts and for writes past the RAM's end.
 */
#include "run_window/lcd_ram.h"

#include <gtest/gtest.h>

namespace debugger {
namespace {

std::vector<uint32_t> Elements(const std::vector<LcdDot>& dots)
{
    std::vector<uint32_t> elements;
    for (const LcdDot& dot : dots)
        elements.push_back(dot.element);
    return elements;
}

TEST(LcdRam, DrawsOnlyChangedDotsExceptDuringAFullRedraw)
{
    LcdRam ram(5);
    // 0b101 from COM 4 lights COMs 4 and 6; COM 5 was already dark, so it is not drawn.
    EXPECT_EQ(Elements(ram.Write(3, 4, 0b101, 3, false)), (std::vector<uint32_t>{3 << 5 | 4, 3 << 5 | 6}));
    EXPECT_TRUE(ram.Bit(3, 4));
    EXPECT_FALSE(ram.Bit(3, 5));
    EXPECT_TRUE(ram.Write(3, 4, 0b101, 3, false).empty());
    const std::vector<LcdDot> all = ram.Write(3, 4, 0b101, 3, true);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_TRUE(all[0].lit);
    EXPECT_FALSE(all[1].lit);
}

TEST(LcdRam, WideComIndexesGiveEachSegSeveralWords)
{
    LcdRam ram(7); // 128 COMs: four words a SEG
    ram.Write(1, 100, 1, 1, false);
    EXPECT_TRUE(ram.Bit(1, 100));
    // SEG 1, COM 100 is bit 4 of word 7; SEG 2, COM 4 is bit 4 of word 8.
    EXPECT_FALSE(ram.Bit(2, 100 - 96));
}

TEST(LcdRam, AWritePastTheEndIsSkippedAndALongOneClearsAll)
{
    LcdRam ram(5);
    ram.Write(0, 0, 1, 1, false);
    EXPECT_TRUE(ram.Write(4096, 0, 1, 1, false).empty());
    // COMs 30 and 31 fit in word 4095, but 32 and 33 would need word 4096.
    EXPECT_TRUE(ram.Write(4095, 30, 0xF, 4, false).empty()) << "its last two bits lie past the RAM";
    EXPECT_TRUE(ram.Bit(0, 0));
    EXPECT_EQ(ram.Write(5, 0, 0, 17, false).size(), 17u);
    EXPECT_FALSE(ram.Bit(0, 0));
}

} // namespace
} // namespace debugger
