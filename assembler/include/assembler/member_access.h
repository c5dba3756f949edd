// Members of structure types: their lookup through nested parts and base
// types, and the member access of a typed data variable in an operand
// ("var[2].member::inner").
#pragma once

#include <cstdint>
#include <string_view>

namespace assembler {

struct AsmState;
struct MemberRecord;
struct TypeRecord;
class TypeTable;

// Walks `first` and the members after it; an unnamed group is searched
// through. A member matches when its name equals `name` (length 0), or when
// it is exactly the first `length` characters of `name`. Names compare
// without case, as the assembler's names do.
const MemberRecord* FindStructMember(const MemberRecord* first, std::string_view name, size_t length);

struct MemberPath {
    const MemberRecord* member = nullptr;
    uint32_t offset = 0;    // of the base part that holds it, from the start of the type
    bool ambiguous = false; // reached through two bases
};
// Searches the base parts of `type` (its leading kind-4 members), each base
// with its own bases after it. A name reached through two bases is
// ambiguous: an exact search (length 0) reports A0154 with A0155/A0156 and
// ends the statement; a prefix search answers `ambiguous`.
MemberPath FindStructMemberPath(AsmState& state, const TypeTable& types, const TypeRecord& type,
                                std::string_view name, size_t length);

// When the current token is a typed data variable and "[", "." follows it,
// reads the access and makes the token the item accessed: class 'D' with
// its address, and its size in the upper half (as a variable's element
// count), or class 'P' with the bit position there for a bit field. An
// array needs its index (A0130) below its length (A0055); an unknown member
// is A0012. A refused access drops the rest of its line, also inside an
// expression wrapper. True when an access was read.
bool ReadMemberAccess(AsmState& state);

} // namespace assembler
