/*
 * Sorts symbol kinds into operand classes through a lookup table and does the range and sign
 * arithmetic for values of n bits. The table is built on the first lookup and then only read. The
 * code test and the data test both accept plain numbers and undefined symbols too.
 */
#include "assembler/field_kinds.h"

#include "field_operations.h"

#include <initializer_list>

namespace assembler {

std::array<uint8_t, kOperandClassCount> InitOperandClassTable()
{
    std::array<uint8_t, kOperandClassCount> table{};
    auto set = [&](uint8_t bit, std::initializer_list<uint8_t> kinds) {
        for (uint8_t kind : kinds)
            table[kind] = bit;
    };
    set(kClassCode, {42, 43, 44, 47, 48, 49, 50, 51, '@', 'A'});
    set(kClassData, {45, 46, 'D', 'E', 'F', 'G', 'W', 'X', 'Y', '['});
    set(kClassNumber, {0, kUndefinedClass, 'B', 'C'});
    set(kClassRamBit, {'P', 'Q'});
    set(kClassIoRegister, {30, 31, 34, 35, 36});
    set(kClassRegisterBit, {32, 33, 37, 38, 39});
    return table;
}

// Kinds past the table's end get 0, which passes neither class test.
uint8_t OperandClassOf(uint8_t symbolKind)
{
    static const std::array<uint8_t, kOperandClassCount> table = InitOperandClassTable();
    return symbolKind < table.size() ? table[symbolKind] : 0;
}

namespace fields {

bool IsCodeOrNumber(uint8_t symbolKind) { return OperandClassOf(symbolKind) & (kClassCode | kClassNumber); }
bool IsDataOrNumber(uint8_t symbolKind) { return OperandClassOf(symbolKind) & (kClassData | kClassNumber); }

bool SignedOrUnsigned(uint32_t value, unsigned n, uint32_t& out)
{
    const uint64_t span = uint64_t(1) << n;
    if (value < span) {
        out = value;
        return true;
    }
    // Negative values arrive as 32-bit two's complement: for n = 8, 0xFFFFFF80 becomes 0x80, while
    // 0xFFFFFF7F is refused and leaves `out` untouched.
    if (uint64_t(value) >= (uint64_t(1) << 32) - span / 2) {
        out = value & static_cast<uint32_t>(span - 1);
        return true;
    }
    return false;
}

bool FitsSigned(int64_t value, unsigned n)
{
    const int64_t half = int64_t(1) << (n - 1);
    return value >= -half && value < half;
}

int64_t SignExtend(uint32_t field, unsigned n)
{
    // Shifting a 32-bit one by 32 is undefined, hence the separate full mask.
    const uint32_t mask = n >= 32 ? ~0u : (1u << n) - 1;
    field &= mask;
    return (field >> (n - 1)) & 1 ? int64_t(field) - (int64_t(1) << n) : int64_t(field);
}

} // namespace fields
} // namespace assembler
