/*
 * Answers what a watch row stands for: its target address, its display name and its current value.
 * The meaning of the item's index depends on the kind: an address for typed, member and structure
 * rows, an element number for data and element rows. Element rows know only their number, so
 * address and name come from the parent row. DescribeWatchNode gives arrays and structures their
 * address as the value, and reads the target for the other kinds through WatchNodeTargetAddress
 * and ReadValueAt.
 */
#include "symbols/watch_nodes.h"

#include "assembler/asm_state.h"
#include "symbols/typed_watch.h"

#include <cstdio>

namespace debugger {

namespace {

bool IsDataKind(uint8_t kind) { return kind == 'D' || kind == 'E' || kind == 'c'; }

uint32_t LowAddress(const assembler::SymbolRecord* symbol) { return symbol ? symbol->value & 0xFFFF : 0; }

std::string IndexedName(std::string_view name, uint32_t index)
{
    // Large enough for any index: "[4294967295]" takes 12 characters and the terminator.
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "[%u]", index);
    return std::string(name) + suffix;
}

// Points into the member record, so it must not be kept longer than that record.
const std::string* MemberName(const WatchSlot& slot) { return slot.member ? &slot.member->name : nullptr; }

// The row's own element address of an array of structures (kind 14).
uint32_t StructElementAddress(const assembler::AsmState& state, const WatchSlot& element)
{
    const WatchSlot* array = element.parent;
    return array ? array->item.index + element.item.index * StructElementSize(state, *array) : 0;
}

} // namespace

// A recorded type decides the size. Untyped data counts one unit per element, and other symbols
// give 0.
uint32_t SymbolElementSize(const assembler::AsmState& state, const assembler::SymbolRecord& symbol)
{
    if (const std::optional<assembler::VariableType> type = TypeOfSymbol(state, symbol))
        return state.syntax.types.DataSizeOf(type->typeCode);
    return IsDataKind(symbol.kind) ? 1 : 0;
}

uint32_t SymbolElementCount(const assembler::AsmState& state, const assembler::SymbolRecord& symbol)
{
    uint32_t count = 0;
    if (const std::optional<assembler::VariableType> type = TypeOfSymbol(state, symbol))
        count = type->arrayLength;
    else if (IsDataKind(symbol.kind))
        count = symbol.value >> 16;
    // A single element is no array, so 1 is answered as 0 and produces no element rows.
    return count < 2 ? 0 : count;
}

// Expects the array row, not one of its elements. The member decides when there is one, as in the
// expansion of the row.
uint32_t StructElementSize(const assembler::AsmState& state, const WatchSlot& structArray)
{
    const uint32_t typeCode = structArray.member ? structArray.member->typeCode : structArray.elementType.typeCode;
    return state.syntax.types.DataSizeOf(typeCode);
}

uint32_t WatchNodeTargetAddress(const assembler::AsmState& state, const WatchSlot& slot)
{
    const assembler::WatchItem& item = slot.item;
    const assembler::SymbolRecord* symbol = item.symbol;
    // Switches on the raw kind, so the expanded forms have to be named where they have an address.
    // Arrays and structures fall to the default and have none.
    switch (item.type) {
    case kSlotAddress:
        return item.address;
    case kSlotIoBit:
        // The symbol's value already has the register in its low half and the bit number above, as
        // ReadValueAt expects; only the space is added.
        return symbol ? symbol->value | kIoBitSpace : kNoWatchAddress;
    case kSlotRamBit:
        return symbol ? symbol->value | kBitSpace : kNoWatchAddress;
    case kSlotIoRegister: case kSlotIoRegisterWithBits: case kSlotIoRegisterWithBits + kExpandedKindOffset:
        // Here the upper half of the value is cut off, so that it cannot disturb the space bits.
        return symbol ? (symbol->value & 0xFFFF) | kIoSpace : kNoWatchAddress;
    case kSlotData:
        // The index is an element number: with size 2, element 3 of data at 0x20 lies at 0x26.
        return symbol ? LowAddress(symbol) + SymbolElementSize(state, *symbol) * item.index : kNoWatchAddress;
    case kSlotTyped:
        return item.index;
    case kSlotMember: {
        const assembler::MemberRecord* member = slot.member;
        // A bit field is addressed with its position in bits 16-19 and its width minus one in bits
        // 20-23. Position 1 and width 2 at 0x12 give 0x110012 plus the space.
        if (member && member->kind == assembler::kMemberBitField)
            return kBitSpace | uint32_t{member->bitPosition} << 16 | uint32_t((member->bitWidth - 1) & 0xF) << 20
                   | item.index;
        return item.index;
    }
    case kSlotElement: {
        const WatchSlot* parent = slot.parent;
        if (!parent)
            return kNoWatchAddress;
        const uint8_t parentKind = parent->item.type;
        // Element rows exist only under an expanded array, so the parent is compared with the
        // expanded kinds.
        if ((parentKind == kSlotDataArray + kExpandedKindOffset || parentKind == kSlotTypedArray + kExpandedKindOffset)
            && parent->item.symbol)
            return LowAddress(parent->item.symbol) + SymbolElementSize(state, *parent->item.symbol) * item.index;
        if (parentKind == kSlotMemberArray + kExpandedKindOffset && parent->member)
            return parent->item.index + state.syntax.types.DataSizeOf(parent->member->typeCode) * item.index;
        return kNoWatchAddress;
    }
    case kSlotDataWithBits: case kSlotDataWithBits + kExpandedKindOffset:
        return LowAddress(symbol);
    default:
        return kNoWatchAddress;
    }
}

std::string WatchNodeName(TargetValues& target, const WatchSlot& slot)
{
    const assembler::WatchItem& item = slot.item;
    const std::string symbolName = item.symbol ? item.symbol->Name() : item.text;
    switch (slot.BaseKind()) {
    case kSlotAddress: {
        std::string name;
        // The read is made for the name alone and its value is dropped. If the target gives no
        // name, the row's text stands in.
        ReadValueAt(target, item.address, &name);
        return name.empty() ? item.text : name;
    }
    case kSlotData:
        // Only data with at least two elements shows an index; a single location keeps the bare
        // name.
        return item.symbol && (item.symbol->value >> 16) >= 2 ? IndexedName(symbolName, item.index) : symbolName;
    case kSlotTyped:
        // The text goes first because it can hold a whole path, where the symbol's name is just
        // its start.
        return item.text.empty() ? symbolName : item.text;
    case kSlotIoBit: case kSlotRamBit: case kSlotIoRegister: case kSlotIoRegisterWithBits: case kSlotDataWithBits:
    case kSlotDataArray: case kSlotTypedArray:
        return symbolName;
    case kSlotMember: case kSlotMemberArray:
        return MemberName(slot) ? *MemberName(slot) : item.text;
    case kSlotStructArray:
        return MemberName(slot) ? *MemberName(slot) : symbolName;
    case kSlotElement: {
        const WatchSlot* parent = slot.parent;
        if (!parent)
            return item.text;
        const std::string* member = MemberName(*parent);
        // A member array gives its member name directly. Other parents are named by recursion, so
        // element 2 of an array t becomes "t[2]".
        return IndexedName(parent->BaseKind() == kSlotMemberArray && member ? *member
                                                                          : WatchNodeName(target, *parent),
                           item.index);
    }
    case kSlotStructElement:
        return slot.parent ? IndexedName(WatchNodeName(target, *slot.parent), item.index) : item.text;
    default: // 3, 16
        return item.text;
    }
}

TargetRead DescribeWatchNode(const assembler::AsmState& state, TargetValues& target, const WatchSlot& slot)
{
    const assembler::WatchItem& item = slot.item;
    const uint32_t aggregate = AttributeOf(kAggregateWidth, kValueUnchanged);
    switch (slot.BaseKind()) {
    case kSlotUnknown:
        // The zero attribute means width 0, which FormatValueByWidth turns into an empty text, so
        // the all-ones value is not printed.
        return {0xFFFFFFFFu, 0};
    case kSlotDataArray: case kSlotTypedArray:
        return {LowAddress(item.symbol), aggregate};
    case kSlotMemberArray: case kSlotStructArray: case kSlotStructure:
        // For these kinds the index already is the start address, so the target is not read.
        return {item.index, aggregate};
    case kSlotStructElement:
        return {StructElementAddress(state, slot), aggregate};
    default: {
        const uint32_t address = WatchNodeTargetAddress(state, slot);
        // Rows without an address get the same answer as unknown ones, and the target is not
        // asked.
        if (address == kNoWatchAddress)
            return {0xFFFFFFFFu, 0};
        return ReadValueAt(target, address);
    }
    }
}

} // namespace debugger
