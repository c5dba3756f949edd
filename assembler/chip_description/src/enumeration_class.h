// An enumeration class: each slot a name (or a skipped code), numbered by
// position. Used by IO_LIST, IOBIT_LIST and the simple enumerations of NAME.
#pragma once

#include "sym_compilation.h"

#include <string_view>
#include <vector>

namespace assembler::sym {

inline constexpr int kSkippedSlot = -1;
inline constexpr size_t kMaxEnumerationSlots = 255; // the header keeps the count in a byte

// Gives each slot its code (a skipped slot uses one up), appends the name
// indexes and the header {bit width, count} to the program and defines the
// class. The caller has checked the room for names, codes and program bytes.
void DefineEnumeration(SymCompilation& c, std::string_view className, const std::vector<std::string_view>& slots);

// Room for an enumeration of these slots, besides `extraBytes` of program.
bool EnumerationFits(const SymCompilation& c, size_t slots, size_t extraBytes);

} // namespace assembler::sym
