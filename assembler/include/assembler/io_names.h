// The chip's IO register and bit names as the debugger lists them: each
// register with its number and the bits that belong to it.
#pragma once

#include "assembler/instruction_set.h"

#include <cstdint>
#include <string>
#include <vector>

namespace assembler {

struct IoBitName {
    std::string name;
    std::size_t nameIndex = 0;
    // Register in bits 0-15, lowest bit in bits 16-19, width minus one above.
    std::uint32_t value = 0;
};

struct IoRegisterName {
    std::string name;
    std::size_t nameIndex = 0;
    std::uint32_t number = 0;     // its first code minus one
    // Newest first: each bit is linked right after its register, so the
    // register's chain lists the bits in the reverse of their file order.
    std::vector<IoBitName> bits;
};

struct IoNameTable {
    std::vector<IoRegisterName> registers;  // in file order
    std::vector<std::string> namesByNumber; // the simulator's table: register number → name
};

// The IO names of the loaded set: the first ioRegisterCount names are the
// registers, the next ioBitCount names their bits.
IoNameTable BuildIoNameTable(const InstructionSet& set);

} // namespace assembler
