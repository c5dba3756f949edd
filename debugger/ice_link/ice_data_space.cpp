// Writes into the emulator's data space and its breakpoint registers: a
// byte goes through the three indirect-write registers, the program counter
// as five nibbles (bytes 0x80..0x84, the most significant first).
#include "ice_link/ice_link.h"

namespace debugger {
namespace {

constexpr int kPcNibbles = 5;

} // namespace

bool IceLink::WriteRamByte(uint32_t address, uint32_t value)
{
    ExchangeGuard guard(exchange_);
    return WriteRegister(ICE_REG_INDIRECT_SELECT, ICE_INDIRECT_DATA_SPACE, 1)
        && WriteRegister(ICE_REG_INDIRECT_ADDRESS, address & 0xFF, 1)
        && WriteRegister(ICE_REG_INDIRECT_VALUE, value & 0xFF, 1);
}

bool IceLink::WritePcNibbles(uint32_t address)
{
    ExchangeGuard guard(exchange_);
    if (!WriteRegister(ICE_REG_INDIRECT_SELECT, ICE_INDIRECT_DATA_SPACE, 1))
        return false;
    for (int i = kPcNibbles - 1; i >= 0; --i)
        if (!WriteRegister(ICE_REG_INDIRECT_ADDRESS, ICE_PC_NIBBLE_BYTES + (kPcNibbles - 1 - i), 1)
            || !WriteRegister(ICE_REG_INDIRECT_VALUE, (address >> 4 * i) & 0xF, 1))
            return false;
    return WriteRegister(ICE_REG_INDIRECT_SELECT, ICE_INDIRECT_DATA_SPACE, 1);
}

bool IceLink::ReadPcNibbles(uint32_t* address)
{
    uint8_t nibbles[kPcNibbles];
    if (!ReadRegisterBlock(ICE_PC_NIBBLE_BYTES, nibbles, kPcNibbles))
        return false;
    uint32_t value = 0;
    for (uint8_t nibble : nibbles)
        value = value << 4 | (nibble & 0xF);
    *address = value;
    return true;
}

bool IceLink::SetBreakRegister(uint32_t address, int k)
{
    return WriteRegister(static_cast<uint8_t>(ICE_REG_FIRST_BREAKPOINT + k), (address & ICE_BREAKPOINT_ADDRESS) | ICE_BREAKPOINT_ARMED, 4);
}

bool IceLink::ClearBreakRegister(int k)
{
    return WriteRegister(static_cast<uint8_t>(ICE_REG_FIRST_BREAKPOINT + k), 0, 4);
}

} // namespace debugger
