// The name of a RAM cell by the symbols that hold it: the current
// procedure's typed locals first, then the global typed variables, then the
// data symbols, each named down its array elements and structure members
// ("s.a[0x2].f", "s.Base::x", "buf[0x3]"). Nothing in the program asks yet.
#pragma once

#include <cstdint>
#include <string>

namespace assembler {
struct AsmState;
}

namespace debugger {

// `procedureScope` is the current procedure's scope number (0 for none).
// Empty when no symbol's extent holds the address.
std::string NameRamAddress(const assembler::AsmState& state, uint32_t address, uint16_t procedureScope);

} // namespace debugger
