// Watch names of typed symbols: a path of index, member and bit steps after
// the name ("s.a[2].f", "t[3]", "v::inner.3") read into a watch row.
#pragma once

#include "watch/watch_slot.h"

#include <optional>
#include <string_view>

namespace assembler {
struct AsmState;
struct SymbolRecord;
} // namespace assembler

namespace debugger {

// Characters of names in watch texts.
bool IsWatchNameChar(char c);
// A member whose type is a structure (a base part, a structure, an array of them).
bool IsStructureMember(const assembler::MemberRecord& member);

// The type of a typed symbol: its type code and array length; none for a
// symbol without a type.
std::optional<assembler::VariableType> TypeOfSymbol(const assembler::AsmState& state,
                                                    const assembler::SymbolRecord& symbol);

// What a path ends on, for the rows and the tips.
enum class PathEnd {
    Bad,           // text left over, or a step failed
    Basic,         // a variable of basic type or an element of such an array
    Bit,           // a bit step on a location of basic type
    BasicArray,    // a typed array of basic type without index
    Structure,     // a structure variable, element or structure-typed member
    StructArray,   // an array of structures without index
    Member,        // a plain member, or an element of a member array
    BitField,
    MemberArray,   // a member array without index
};

struct TypedPath {
    PathEnd end = PathEnd::Bad;
    uint32_t address = 0;      // where the location starts
    uint32_t bit = 0;          // of a bit step
    uint16_t typeCode = 0;     // of the location (the element's for an array)
    uint32_t count = 1;        // array length of an array end
    uint32_t index = 0;        // the last index step
    bool indexed = false;      // the path ended on an element
    bool viaColons = false;    // the last member was named after "::"
    const assembler::MemberRecord* member = nullptr; // the last member
};

// Reads `rest` (the text after the name) as a path from the typed symbol.
TypedPath ReadTypedPath(assembler::AsmState& state, const assembler::SymbolRecord& symbol, std::string_view rest);

// Fills the row from the path (kind 3 when it is bad). An expanded row of
// the resulting kind stays expanded.
void ResolveWatchSymbol(assembler::AsmState& state, WatchSlot& slot, const assembler::SymbolRecord& symbol,
                        std::string_view rest);

// The row's name resolved against the build's symbols, typed ones included.
void ResolveSlot(assembler::AsmState& state, WatchSlot& slot);
// The row of a symbol itself, without a suffix (the symbol lists).
void ClassifySlot(assembler::AsmState& state, const assembler::SymbolRecord& symbol, WatchSlot& slot);

} // namespace debugger
