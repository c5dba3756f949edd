/*
 * Checks that BuildIoNameTable turns a compiled chip description into registers with their
 * numbers, name indexes and bit names. Bits() reduces a register's bit list to comparable pairs,
 * which each test holds against values written out by hand.
 */
#include "assembler/io_names.h"

#include "demo_chip.h"

#include <gtest/gtest.h>

namespace assembler {
namespace {

using testing::CompileForTest;
using testing::DemoChip;
using testing::Installed;

struct Bit {
    std::string name;
    // Packs three fields: the register number at the bottom, the lowest bit from bit 16 and the
    // width minus one from bit 20. P1 . 7 ~ 4 gives 1 + (4 << 16) + (3 << 20) = 0x00340001.
    std::uint32_t value;
    bool operator==(const Bit&) const = default;
};

std::vector<Bit> Bits(const IoRegisterName& reg)
{
    std::vector<Bit> bits;
    for (const IoBitName& bit : reg.bits)
        bits.push_back({bit.name, bit.value});
    return bits;
}

TEST(IoNames, DemoRegistersCarryTheirNumbersAndBits)
{
    const IoNameTable table = BuildIoNameTable(Installed(DemoChip()));
    struct Case {
        const char* name;
        std::uint32_t number;
        std::vector<Bit> bits;
    };
    const std::vector<Case> cases = {
        {"PA", 0, {{"KEYS", 0x00300000}}}, // bits 3..0: lowest 0, width 4
        {"PB", 1, {{"LED", 0x00070001}}},
        {"PC", 2, {}},
        {"TMR", 4, {}}, // the empty item before it holds number 3
        {"TCON", 5, {{"TMR_ON", 5}}},
        {"INTE", 6, {{"TMR_IE", 6}}},
        {"INTF", 7, {{"TMR_IF", 7}}},
    };
    ASSERT_EQ(table.registers.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(table.registers[i].name, cases[i].name);
        // The name index skips the empty item while the number counts it, so TMR has index 3 but
        // number 4.
        EXPECT_EQ(table.registers[i].nameIndex, i);
        EXPECT_EQ(table.registers[i].number, cases[i].number) << cases[i].name;
        EXPECT_EQ(Bits(table.registers[i]), cases[i].bits) << cases[i].name;
    }
    EXPECT_EQ(table.namesByNumber,
              (std::vector<std::string>{"PA", "PB", "PC", "", "TMR", "TCON", "INTE", "INTF"}));
}

TEST(IoNames, BitsOfOneRegisterListNewestFirst)
{
    const IoNameTable table = BuildIoNameTable(Installed(CompileForTest(
        "[IO_LIST]\nP0, P1\n[IOBIT_LIST]\nA = P1 . 0\nB = P0 . 2\nC = P1 . 7 ~ 4\n")));
    ASSERT_EQ(table.registers.size(), 2u);
    EXPECT_EQ(Bits(table.registers[0]), (std::vector<Bit>{{"B", 0x00020000}}));
    // C is defined after A, so it comes first; B, defined between them, belongs to P0.
    EXPECT_EQ(Bits(table.registers[1]), (std::vector<Bit>{{"C", 0x00340001}, {"A", 0x00000001}}));
    EXPECT_TRUE(BuildIoNameTable(InstructionSet()).registers.empty());
}

} // namespace
} // namespace assembler
