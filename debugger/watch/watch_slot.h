// One row of the debugger's name/value lists: an assembler watch item with
// its place among the expanded rows. Kinds 9 to 16 are the expandable ones;
// while a row is expanded its kind is 8 more (17 to 24).
#pragma once

#include "assembler/symbol_services.h"
#include "assembler/type_table.h"

#include <cstdint>
#include <list>

namespace debugger {

enum WatchKind : uint8_t {
    kSlotAddress = 0,     // an encoded address: a CPU register, or a bit of RAM (binary)
    kSlotIoBit = 1,
    kSlotRamBit = 2,
    kSlotUnknown = 3,     // the name did not resolve
    kSlotIoRegister = 4,
    kSlotData = 5,        // a data variable or one element of it
    kSlotTyped = 6,       // a typed variable or an element of a typed array of basic type
    kSlotMember = 7,      // a structure member; binary for a bit field
    kSlotElement = 8,     // a child row of an expanded array
    kSlotIoRegisterWithBits = 9,
    kSlotDataWithBits = 10,
    kSlotDataArray = 11,
    kSlotTypedArray = 12,
    kSlotMemberArray = 13,
    kSlotStructElement = 14, // an element of an array of structures
    kSlotStructArray = 15,   // a member array of structures, or an array-of-structures variable
    kSlotStructure = 16,
};
inline constexpr uint8_t kExpandedKindOffset = 8;
inline constexpr uint8_t kLastWatchKind = kSlotStructure + kExpandedKindOffset;
// A row whose level is above this does not expand.
inline constexpr uint8_t kMaxExpandLevel = 4;

enum WatchFormat : uint8_t { kFormatHex = 0, kFormatDecimal = 1, kFormatBinary = 2, kFormatChar = 3 };

// item.text is the row's name, item.type its kind, item.index an element
// index or, for the typed kinds, the value's RAM address; item.address the
// encoded address of kind 0; item.symbol the symbol. A row's target is
// whichever of symbol, member, elementType or parent its kind uses.
struct WatchSlot {
    assembler::WatchItem item;
    uint8_t level = 0;
    const assembler::MemberRecord* member = nullptr;
    // Kind 15 of a variable: its type code and array length.
    assembler::VariableType elementType{};
    // Rows of kind 8 and 14: the row they were expanded from.
    const WatchSlot* parent = nullptr;

    uint8_t Kind() const { return item.type; }
    bool IsExpanded() const { return item.type > kSlotStructure && item.type <= kLastWatchKind; }
    // The kind without the expanded mark.
    uint8_t BaseKind() const { return IsExpanded() ? item.type - kExpandedKindOffset : item.type; }
    bool CanExpand() const { return BaseKind() >= kSlotIoRegisterWithBits && level <= kMaxExpandLevel; }

    // Format, kind, level, index and the target: what a re-resolution
    // compares to keep or drop the children.
    bool SameResolution(const WatchSlot& other) const
    {
        return item.format == other.item.format && item.type == other.item.type && level == other.level
               && item.index == other.item.index && item.address == other.item.address
               && item.symbol == other.item.symbol && member == other.member
               && elementType.typeCode == other.elementType.typeCode
               && elementType.arrayLength == other.elementType.arrayLength && parent == other.parent;
    }
};

// Nodes of a std::list do not move, so a child may point at its parent.
using WatchSlotList = std::list<WatchSlot>;

// A new row made from a text: everything 0, the name the text.
inline WatchSlot MakeWatchSlot(std::string text)
{
    WatchSlot slot;
    slot.item.text = std::move(text);
    slot.item.type = kSlotAddress;
    return slot;
}

} // namespace debugger
