/*
 * Reads target values by encoded address and turns them into text or single bits. ReadValueAt
 * picks the accessor from the address space and solves both bit spaces by reading the containing
 * location through itself and cutting the bits out. FormatTargetValue and TestTargetBit build on
 * that read.
 */
#include "symbols/value_texts.h"

#include <algorithm>
#include <cstdio>

namespace debugger {

namespace {

constexpr uint32_t kRamWidth = 4;

// Bits `position` up of the value, `width` of them.
uint32_t BitsOf(uint32_t value, uint32_t position, uint32_t width)
{
    // Shifting a 32-bit value by 32 or more is undefined, hence the guards here and on the mask
    // below.
    const uint32_t shifted = position < 32 ? value >> position : 0;
    return width >= 32 ? shifted : shifted & ((1u << width) - 1);
}

} // namespace

TargetRead ReadValueAt(TargetValues& target, uint32_t address, std::string* name)
{
    TargetRead read;
    switch (address & kSpaceMask) {
    case kRamSpace: {
        uint32_t mark = 0;
        read.value = target.ReadRamCell(address & 0xFFFF, mark);
        read.attribute = AttributeOf(kRamWidth, mark);
        return read;
    }
    case kBitSpace: {
        // Bit position in bits 16-19, width - 1 in bits 20-23, the RAM index below.
        const uint32_t position = address >> 16 & 0xF;
        // Stored as width minus one, so 0x110012 below the space bits means position 1, width 2,
        // RAM index 0x12.
        const uint32_t width = (address >> 20 & 0xF) + 1;
        const TargetRead cell = ReadValueAt(target, address & 0xFFFF);
        // The mark belongs to the whole cell, so a field shows as changed even when another bit of
        // the cell changed.
        return {BitsOf(cell.value, position, width), AttributeOf(width, cell.attribute & 0xFFFF)};
    }
    case kIoBitSpace: {
        // A named IO bit: its register in the low 16 bits, its bit number above.
        const TargetRead io = ReadValueAt(target, kIoSpace | (address & 0xFFFF));
        return {BitsOf(io.value, address >> 16 & 0x1F, 1), AttributeOf(1, io.attribute & 0xFFFF)};
    }
    default:
        read.value = target.ReadTargetValue(address, name, read.attribute);
        return read;
    }
}

std::string FormatValueByWidth(uint32_t value, uint32_t attribute)
{
    // Rounds up: width 28 gives 7 digits, width 1 gives 1.
    const uint32_t digits = std::min<uint32_t>((WidthOf(attribute) + 3) / 4, 8);
    if (digits == 0)
        return {};
    // Eight digits would need a shift by 32, so that mask is written out.
    const uint32_t mask = digits == 8 ? 0xFFFFFFFFu : (1u << (4 * digits)) - 1;
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", static_cast<int>(digits), value & mask);
    return text;
}

uint32_t FormatTargetValue(TargetValues& target, uint32_t address, std::string& text)
{
    const TargetRead read = ReadValueAt(target, address);
    text = FormatValueByWidth(read.value, read.attribute);
    return read.attribute & 0xFFFF;
}

bool TestTargetBit(TargetValues& target, uint32_t address, uint32_t bit)
{
    // The range check comes first, so a bit number past 31 neither shifts nor reads the target.
    return bit < 32 && (ReadValueAt(target, address).value >> bit & 1) != 0;
}

} // namespace debugger
