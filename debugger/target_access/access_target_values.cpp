/*
 * Routes value reads and writes to the right backend: RAM cells go through the RAM window
 * accessor, everything else through the target access. Both read methods run the refresh hook
 * before they touch the target. WriteValueAt picks the route by the address's space bits and
 * builds bit writes from a read, a merge and a write back.
 */
#include "target_access/access_target_values.h"

namespace debugger {

namespace {

// `value` put into bits `position` up of `cell`, `width` of them.
uint32_t WithBits(uint32_t cell, uint32_t position, uint32_t width, uint32_t value)
{
    // A shift by 32 is undefined in C++, so full width has its own mask. Position 4 and width 4
    // give mask 0xF0: cell 0x1234 with value 0xA becomes 0x12A4.
    const uint32_t mask = (width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1) << position;
    return (cell & ~mask) | (value << position & mask);
}

} // namespace

uint32_t AccessTargetValues::ReadTargetValue(uint32_t address, std::string* name, uint32_t& attribute)
{
    if (beforeRead_)
        beforeRead_();
    attribute = 0;
    return access_.ReadTargetValue(address, name, &attribute);
}

uint32_t AccessTargetValues::ReadRamCell(uint32_t index, uint32_t& mark)
{
    if (beforeRead_)
        beforeRead_();
    int32_t value = 0;
    int32_t operation = kWindowRead;
    // The accessor overwrites the operation code with the cell's change mark, so it must be set
    // afresh for each call.
    patches_.RamWindowAccessor(index, &value, &operation);
    mark = static_cast<uint32_t>(operation);
    return static_cast<uint32_t>(value);
}

void AccessTargetValues::WriteRamCell(uint32_t index, uint32_t value)
{
    auto word = static_cast<int32_t>(value);
    int32_t operation = kWindowWrite;
    patches_.RamWindowAccessor(index, &word, &operation);
}

bool AccessTargetValues::WriteValueAt(uint32_t address, uint32_t value)
{
    switch (address & kSpaceMask) {
    case kRamSpace:
        WriteRamCell(address & 0xFFFF, value);
        return true;
    case kBitSpace: {
        // As ReadValueAt reads it: the position in bits 16-19, width - 1 in 20-23.
        uint32_t mark = 0;
        const uint32_t index = address & 0xFFFF;
        const uint32_t cell = ReadRamCell(index, mark);
        WriteRamCell(index, WithBits(cell, address >> 16 & 0xF, (address >> 20 & 0xF) + 1, value));
        return true;
    }
    case kIoBitSpace: {
        // One bit, its position in address bits 16-20; the neighbouring bits keep what was just
        // read.
        const uint32_t io = kIoSpace | (address & 0xFFFF);
        uint32_t attribute = 0;
        const uint32_t cell = ReadTargetValue(io, nullptr, attribute);
        access_.WriteTargetValue(io, WithBits(cell, address >> 16 & 0x1F, 1, value));
        return true;
    }
    case kRomSpace:
    case kIoSpace:
    case kRegisterSpace:
        access_.WriteTargetValue(address, value);
        return true;
    default:
        return false;
    }
}

} // namespace debugger
