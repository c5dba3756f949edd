/*
 * Makes the register rows once and from then on only changes their values in place. Row k has the
 * id 128 + k, which is also the offset of its byte in the block TakeDataSpace gets, so the order
 * of the names must match the emulator's data space. Id 163, for example, is row 35, "P1".
 */
#include "ice/ice_register_table.h"

#include <array>

namespace debugger {
namespace {

// Several-nibble registers one row per nibble, most significant first, then
// the I/O registers ("CALL2.0" and "CALL1.0" stand twice, as the ICE has them).
constexpr std::array<const char*, IceRegisterTable::kRows> kRowNames = {
    "PC.4", "PC.3", "PC.2", "PC.1", "PC.0",
    "CALL1.4", "CALL1.3", "CALL1.2", "CALL1.1", "CALL1.0",
    "CALL2.4", "CALL2.3", "CALL2.2", "CALL2.1", "CALL2.0",
    "CALL4.0", "CALL3.0", "CALL2.0", "CALL1.0", "CALL0.0",
    "DATA.4", "DATA.3", "DATA.2", "DATA.1", "DATA.0",
    "PLAYM ADR.4", "PLAYM ADR.3", "PLAYM ADR.2", "PLAYM ADR.1", "PLAYM ADR.0",
    "NEXT PLAY ADR.4", "NEXT PLAY ADR.3", "NEXT PLAY ADR.2", "NEXT PLAY ADR.1", "NEXT PLAY ADR.0",
    "P1", "P1S", "P2", "P2S", "P3", "P3S", "P4", "P4S", "P5", "P5S", "P6", "P6S",
    "A", "DBUS", "FRA1", "FRA2", "MARK", "MODE", "MODE1", "MODE2", "MODE3", "MODE4", "MODE5", "MODE6",
    "MODE7", "MODE8", "NEXT", "NEXTPLY", "PLEN1", "PLEN2",
    "PWM1H", "PWM1L", "PWM2H", "PWM2L", "PWM3H", "PWM3L", "PWM4H", "PWM4L",
    "PWM5H", "PWM5L", "PWM6H", "PWM6L", "PWM7H", "PWM7L", "PWM8H", "PWM8L",
    "RH", "RL", "COMP", "4ms FLAG", "SRAM PAGE",
    "PWM1 COUNTER H", "PWM1 COUNTER L", "PWM2 COUNTER H", "PWM2 COUNTER L", "PC",
};

} // namespace

void IceRegisterTable::Build()
{
    if (Built()) {
        for (IceRegister& row : rows_)
            row.SetValue(0);
        return;
    }
    // A row holds an atomic and cannot be moved; the deque constructs it in place and leaves
    // earlier rows where they are.
    for (size_t k = 0; k < kRows; ++k)
        rows_.emplace_back(kFirstId + static_cast<uint32_t>(k), kRowNames[k]);
    // Stored last: a thread that sees true through the acquire load in Built also sees the
    // finished rows.
    built_.store(true, std::memory_order_release);
}

IceRegister* IceRegisterTable::FindById(uint32_t id)
{
    if (!Built() || id < kFirstId || id - kFirstId >= rows_.size())
        return nullptr;
    return &rows_[id - kFirstId];
}

void IceRegisterTable::TakeDataSpace(const uint8_t* bytes, size_t count)
{
    // Ids at or beyond count keep their old value; a block of 219 bytes just reaches the last row,
    // id 218.
    for (IceRegister& row : rows_)
        if (row.GetId() < count)
            row.SetValue(bytes[row.GetId()]);
}

} // namespace debugger
