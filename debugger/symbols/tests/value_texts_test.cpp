/*
 * Checks value reading and formatting against a fake target: digits by width, the RAM, bit, IO bit
 * and ROM spaces, and single-bit tests.
 */
#include "symbols/value_texts.h"

#include "symbol_fixture.h"

namespace debugger {
namespace {

TEST(FormatValueByWidthTest, DigitsFollowTheWidth)
{
    const struct {
        uint32_t width;
        const char* text;
    } cases[] = {{0, ""}, {1, "B"}, {4, "B"}, {8, "AB"}, {16, "90AB"}, {24, "5690AB"}, {28, "45690AB"},
                 {32, "345690AB"}, {40, "345690AB"}};
    // A width that is not a multiple of four rounds up to a whole digit, so 1 still prints B;
    // beyond 32 the text stays at eight digits.
    for (const auto& c : cases)
        EXPECT_EQ(FormatValueByWidth(0x345690AB, AttributeOf(c.width, kValueChanged)), c.text)
            << c.width;
}

TEST(ReadValueAtTest, EachSpaceGoesWhereItIsServed)
{
    testing::FakeTarget target;
    target.ram[0x12] = 0xB; // 1011
    target.changed[0x12] = true;
    target.values[kIoSpace | 5] = 0x6; // 0110
    target.values[kRomSpace | 0x100] = 0xBEEF;

    const TargetRead ram = ReadValueAt(target, 0x12);
    EXPECT_EQ(ram.value, 0xBu);
    EXPECT_EQ(ram.attribute, AttributeOf(4, kValueChanged));
    // Bits 1..2 of RAM 0x12: position 1, width 2.
    const TargetRead field = ReadValueAt(target, kBitSpace | 1u << 16 | 1u << 20 | 0x12);
    // 1011 shifted right by one is 101, and the two-bit mask leaves 01. The change mark comes from
    // the whole cell.
    EXPECT_EQ(field.value, 0x1u);
    EXPECT_EQ(field.attribute, AttributeOf(2, kValueChanged));
    // The register holds 0110, so bit 2 reads 1 and bit 0 reads 0.
    EXPECT_EQ(ReadValueAt(target, kIoBitSpace | 2u << 16 | 5).value, 1u);
    EXPECT_EQ(ReadValueAt(target, kIoBitSpace | 0u << 16 | 5).value, 0u);
    const TargetRead rom = ReadValueAt(target, kRomSpace | 0x100);
    EXPECT_EQ(rom.value, 0xBEEFu);
    EXPECT_EQ(WidthOf(rom.attribute), 16u);

    std::string text;
    EXPECT_EQ(FormatTargetValue(target, kRomSpace | 0x100, text), kValueUnchanged);
    EXPECT_EQ(text, "BEEF");
    EXPECT_EQ(FormatTargetValue(target, 0x12, text), kValueChanged);
    EXPECT_EQ(text, "B");
    EXPECT_TRUE(TestTargetBit(target, 0x12, 3));
    EXPECT_FALSE(TestTargetBit(target, 0x12, 2));
    // A bit number past 31 answers false instead of shifting too far.
    EXPECT_FALSE(TestTargetBit(target, 0x12, 40));
}

} // namespace
} // namespace debugger
