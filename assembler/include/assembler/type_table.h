// Structure types, their member records, and the types of typed data
// variables. No statement of this system declares a type: module files
// bring them in. The member access of operands walks them, and the
// debugger's typed watches read them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace assembler {

// Type codes: 0-7 the basic types of TypeCodeName, 8 + n structure n.
inline constexpr uint16_t kFirstStructureCode = 8;

enum MemberKind : uint8_t {
    kMemberPlain = 0,          // of a basic type
    kMemberBitField = 1,       // bitPosition and bitWidth place it in its word
    kMemberTyped = 3,          // an access goes on in its type
    kMemberBase = 4,           // a base part, standing for its type; bases lead the members
    kMemberStructure = 5,      // structure-typed
    kMemberNestedGroup = 6,    // its children follow it; unnamed, an anonymous part
    kMemberStructureArray = 7, // structure-typed, as an array
};

class TypeTable;
struct TypeRecord;

// One member. Offsets count from the start of the type whose member tree
// holds the member (children of a group included), in address units.
struct MemberRecord {
    uint16_t typeCode = 0;
    uint16_t arrayLength = 1;
    uint16_t offset = 0;
    uint8_t kind = kMemberPlain;
    uint8_t depth = 0; // 0 for the type's own members, one more below a group
    uint8_t bitPosition = 0;
    uint8_t bitWidth = 0;
    std::string name; // empty for an anonymous group

    const std::string& GetName() const { return name; }
    const MemberRecord* GetNext() const { return next_; }
    const MemberRecord* GetFirstChild() const { return firstChild_; }
    // The depth-first successor within the type: the first child, else the
    // next member, else the next member of the nearest enclosing group.
    const MemberRecord* GetNextInTree() const;
    // The structure its type code names; none for a basic type.
    const TypeRecord* GetTypeLink(const TypeTable& types) const;
    uint16_t GetArrayLength() const { return arrayLength; }
    // The array length times the size of one element.
    uint32_t SizeInWords(const TypeTable& types) const;

private:
    friend bool LinkMembers(TypeRecord& type);
    const MemberRecord* next_ = nullptr;
    const MemberRecord* firstChild_ = nullptr;
    const MemberRecord* parent_ = nullptr;
};

struct TypeRecord {
    std::string name;
    uint8_t flags = 0;       // kSymbolDeclaredOnly: declared here, defined by another module
    uint32_t definition = 0; // packed source position
    uint32_t size = 0;       // in address units
    std::vector<MemberRecord> members; // in tree order (each group before its children)

    const MemberRecord* FirstMember() const { return members.empty() ? nullptr : &members.front(); }
};

// Links the members of `type` from their depths: false when the depths do
// not describe a tree (the first at depth 0, a step down only below a group,
// by one).
bool LinkMembers(TypeRecord& type);

// A typed data variable's type.
struct VariableType {
    uint16_t typeCode = 0;
    uint16_t arrayLength = 1;
};

class TypeTable {
public:
    void Clear();

    size_t Count() const { return types_.size(); }
    // Structure n (type code 8 + n); none beyond the table.
    const TypeRecord* GetAt(size_t n) const { return n < types_.size() ? types_[n].get() : nullptr; }
    // The type of a type code; none for a basic code or one beyond the table.
    const TypeRecord* OfCode(uint32_t typeCode) const;
    // The entry of a name (without case), or none.
    std::optional<uint16_t> CodeOfName(std::string_view name) const;
    // Appends a type (its members linked already); answers its type code.
    uint16_t Add(std::unique_ptr<TypeRecord> type);
    // Fills the entry `typeCode` (a declared-only type) with a definition.
    void Define(uint16_t typeCode, std::unique_ptr<TypeRecord> type);

    // DataSizeOfType with the sizes of this table's structures.
    uint32_t DataSizeOf(uint32_t typeCode) const;

    // Typed data variables, by the pool offset of their symbol.
    void SetVariableType(uint32_t symbol, VariableType type) { variables_[symbol] = type; }
    std::optional<VariableType> VariableTypeOf(uint32_t symbol) const;
    const std::unordered_map<uint32_t, VariableType>& Variables() const { return variables_; }

private:
    std::vector<std::unique_ptr<TypeRecord>> types_;
    std::unordered_map<uint32_t, VariableType> variables_;
};

} // namespace assembler
