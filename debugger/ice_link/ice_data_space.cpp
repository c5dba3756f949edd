// Writes into the emulator's data space and its breakpoint registers: a
// byte goes through the three indirect-write registers, the program counter
// as five nibbles (bytes 0x80..0x84, the most significant first).
#include "ice_link/ice_link.h"

namespace debugger {
namespace {

constexpr uint32_t kIndirectDataSpace = 7;
constexpr uint32_t kBreakArmed = 0x1000000;
constexpr uint32_t kBreakAddressMask = 0xFFFFFF;
constexpr int kPcNibbles = 5;

} // namespace

bool IceLink::WriteRamByte(uint32_t address, uint32_t value)
{
    ExchangeGuard guard(exchange_);
    return WriteRegister(kIceIndirectSelect, kIndirectDataSpace, 1)
        && WriteRegister(kIceIndirectAddress, address & 0xFF, 1)
        && WriteRegister(kIceIndirectValue, value & 0xFF, 1);
}

bool IceLink::WritePcNibbles(uint32_t address)
{
    ExchangeGuard guard(exchange_);
    if (!WriteRegister(kIceIndirectSelect, kIndirectDataSpace, 1))
        return false;
    for (int i = kPcNibbles - 1; i >= 0; --i)
        if (!WriteRegister(kIceIndirectAddress, kPcNibbleBytes + (kPcNibbles - 1 - i), 1)
            || !WriteRegister(kIceIndirectValue, (address >> 4 * i) & 0xF, 1))
            return false;
    return WriteRegister(kIceIndirectSelect, kIndirectDataSpace, 1);
}

bool IceLink::ReadPcNibbles(uint32_t* address)
{
    uint8_t nibbles[kPcNibbles];
    if (!ReadRegisterBlock(kPcNibbleBytes, nibbles, kPcNibbles))
        return false;
    uint32_t value = 0;
    for (uint8_t nibble : nibbles)
        value = value << 4 | (nibble & 0xF);
    *address = value;
    return true;
}

bool IceLink::SetBreakRegister(uint32_t address, int k)
{
    return WriteRegister(static_cast<uint8_t>(kIceFirstBreakRegister + k), (address & kBreakAddressMask) | kBreakArmed, 4);
}

bool IceLink::ClearBreakRegister(int k)
{
    return WriteRegister(static_cast<uint8_t>(kIceFirstBreakRegister + k), 0, 4);
}

} // namespace debugger
