// The operand classes a pattern may name: the fixed address and data
// classes, and the enumeration, range and structured classes that the
// description defines (at most 256 of each kind).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace assembler::sym {

enum class ClassKind { Enumeration, Range, Structured, Address, Data };

// What the instruction matcher holds to follow an operand of a class: the
// classes open inside each other (its own included) and the parameters at
// once (from where its own begin, its value included).
struct MatchNeeds {
    std::uint32_t depth = 0;
    std::uint32_t params = 1;
    std::int32_t limitNote = -1; // SymCompilation::limitNotes: of the first class past a limit
};

struct OperandClass {
    ClassKind kind = ClassKind::Enumeration;
    std::uint8_t number = 0;        // address or data class number
    std::uint16_t header = 0;       // program offset of the class header
    std::uint32_t key = 0;          // enumeration: first code | last code << 16;
                                    // range: its record node; structured: start node
    std::uint32_t mask = 0;         // the bits a field of the class may use
    std::uint32_t defaultWidth = 0; // address classes: width when none is written
    MatchNeeds needs{};
};

class ClassTable {
public:
    ClassTable();

    const OperandClass* Find(std::string_view name) const;
    bool HasRoom(ClassKind kind) const;
    // False when the name is already a class.
    bool Add(std::string_view name, const OperandClass& operandClass);

private:
    std::unordered_map<std::string, OperandClass> classes_; // upper-case name
    std::array<size_t, 3> defined_{};                       // per user-defined kind
};

// Special field groups of encodings ("$n,p:G_FC:4)"): group number from 1, 0 unknown.
unsigned SpecialGroupNumber(std::string_view name);

} // namespace assembler::sym
