/*
 * Keeps the operand classes by upper-case name, so that lookups ignore case. The constructor
 * enters the fixed address and data classes, and Add then brings in the classes that a description
 * defines. HasRoom is the caller's test before it writes anything for a new class, since Add
 * itself does not enforce the limit.
 */
#include "class_table.h"

#include "chip_description/chip_description.h"
#include "platform/no_case.h"

namespace assembler::sym {
namespace {

// A class's number is its position here, so a new entry in the middle renumbers those after it.
constexpr const char* kAddressClasses[] = {
    "CONST", "INT_OFS", "ADR_ABS", "ADR_OFS0", "ADR_OFS1", "ADR1_ABS", "ADR1_OFS0",
    "ADR1_OFS1", "ADR2_ABS", "ADR3_ABS",
    // The chip family's own classes follow, from kFirstFamilyClass on.
    "L_JMP", "L_PLAYS", "L_PLAYM", "L_CAJ",
};
constexpr std::uint32_t kFamilyDefaultWidth = 4;

constexpr const char* kDataClasses[] = {
    "RAM_BYTE", "RAM_WORD", "RAM_DWORD", "RAM_USER", "BIT_USER", "IMM_BYTE",
};
// A data operand brings a byte-wide value (an offset, a bit or an immediate).
constexpr std::uint32_t kDataFieldMask = 0xFF;

constexpr const char* kSpecialGroups[] = {"G_FC", "G_B0", "G_B1", "G_$4"};

} // namespace

ClassTable::ClassTable()
{
    std::uint8_t number = 0;
    for (const char* name : kAddressClasses) {
        OperandClass address{ClassKind::Address, number, 0, 0, 0, 0};
        if (number >= kFirstFamilyClass)
            address.defaultWidth = kFamilyDefaultWidth;
        classes_.emplace(name, address);
        ++number;
    }
    // Data classes are numbered from 0 again; the kind tells them from address classes of the same
    // number.
    number = 0;
    for (const char* name : kDataClasses)
        classes_.emplace(name, OperandClass{ClassKind::Data, number++, 0, 0, kDataFieldMask, 0});
}

const OperandClass* ClassTable::Find(std::string_view name) const
{
    auto found = classes_.find(platform::ToUpperAscii(name));
    // The pointer stays valid while more classes are added, because unordered_map does not move
    // its elements when it grows.
    return found == classes_.end() ? nullptr : &found->second;
}

bool ClassTable::HasRoom(ClassKind kind) const
{
    // Relies on the order of ClassKind: the three user-defined kinds come first and have counters,
    // while Address and Data fall past the array and always have room.
    size_t slot = static_cast<size_t>(kind);
    return slot >= defined_.size() || defined_[slot] < kMaxClassesPerKind;
}

bool ClassTable::Add(std::string_view name, const OperandClass& operandClass)
{
    if (!classes_.emplace(platform::ToUpperAscii(name), operandClass).second)
        return false;
    size_t slot = static_cast<size_t>(operandClass.kind);
    if (slot < defined_.size())
        ++defined_[slot];
    return true;
}

unsigned SpecialGroupNumber(std::string_view name)
{
    for (unsigned i = 0; i < std::size(kSpecialGroups); ++i)
        if (platform::EqualsNoCase(name, kSpecialGroups[i]))
            return i + 1;
    return 0;
}

} // namespace assembler::sym
