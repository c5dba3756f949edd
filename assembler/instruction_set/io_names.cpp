/*
 * Builds the lookup of IO registers and their bits from an installed set. Names come registers
 * first, then bits, so a bit's name index is the register count plus its own.
 */
#include "assembler/io_names.h"

namespace assembler {

IoNameTable BuildIoNameTable(const InstructionSet& set)
{
    IoNameTable table;
    if (!set.Loaded())
        return table;
    const ChipDescription& d = set.Tables();
    for (std::size_t i = 0; i < d.ioRegisterCount; ++i) {
        // Validation refuses a register with an empty code list, so front() is there to read. A
        // first code of 6 gives register 5.
        std::uint32_t number = set.NameCodes(i).front() - 1u;
        table.registers.push_back({d.names[i].text, i, number, {}});
        if (table.namesByNumber.size() <= number)
            table.namesByNumber.resize(number + 1);
        // Numbers without a register keep an empty name; of two registers with one number, the
        // later name stays.
        table.namesByNumber[number] = d.names[i].text;
    }
    for (std::size_t b = 0; b < d.ioBitCount; ++b) {
        std::size_t at = d.ioBitOffset + 4 * b;
        std::uint32_t value = d.program[at] | std::uint32_t(d.program[at + 1]) << 8
            | std::uint32_t(d.program[at + 2]) << 16 | std::uint32_t(d.program[at + 3]) << 24;
        std::size_t nameIndex = d.ioRegisterCount + b;
        for (IoRegisterName& reg : table.registers) {
            // The low 16 bits pick the register: 0x00030005 goes to register 5. A bit that matches
            // none is dropped.
            if (reg.number == (value & 0xFFFF)) {
                // Inserting at the front leaves the bits in reverse table order.
                reg.bits.insert(reg.bits.begin(), {d.names[nameIndex].text, nameIndex, value});
                break;
            }
        }
    }
    return table;
}

} // namespace assembler
