// The member table of a structure type record in module files (tag 16):
// the type's size, then its members in tree order, each with its depth.
#pragma once

#include "assembler/type_table.h"

#include <string>
#include <string_view>

namespace assembler {

// False when a member's name is longer than a module string holds.
bool MemberTableBytes(const TypeRecord& type, std::string& bytes);
// Fills the size and the linked members of `type`; false when the bytes are
// not one complete table of a member tree.
bool ReadMemberTable(std::string_view bytes, TypeRecord& type);

} // namespace assembler
