// The host-side copies of the target that the views read and write: RAM as
// last read, the I/O register rows, the four extra register words.
#include "ice/ice_operations.h"

namespace debugger {

uint8_t IceOperations::ReadRamShadow(uint32_t address) const
{
    return address < kIceRamBytes ? state_.ramShadow[address].load() : 0;
}

bool IceOperations::WriteRam(uint32_t address, uint32_t value)
{
    if (address >= kIceRamBytes || !link_.WriteRamByte(address, value))
        return false;
    state_.ramShadow[address] = static_cast<uint8_t>(value);
    return true;
}

bool IceOperations::WriteIoRegister(uint32_t id, uint32_t value)
{
    if (!link_.WriteRamByte(id, value))
        return false;
    IceRegister* row = table_.FindById(id);
    if (!row)
        return false;
    row->SetValue(value);
    return true;
}

uint32_t IceOperations::ReadInternalRegister(int n) const
{
    return n >= 0 && n < kIceExtraWords ? state_.extraWords[n].load() : 0;
}

void IceOperations::WriteInternalRegister(int n, uint32_t value)
{
    if (n >= 0 && n < kIceExtraWords)
        state_.extraWords[n] = value;
}

} // namespace debugger
