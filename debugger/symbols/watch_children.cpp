/*
 * Opens and closes expandable rows in the flat list of watch rows. ExpandWatchRow builds the
 * children for the row's kind, adds kExpandedKindOffset to that kind and inserts them right behind
 * the row; CollapseWatchRow undoes both. Levels mark the nesting: a row's descendants are the
 * unbroken run after it with a higher level. Children point back to their parent row and take
 * array types and addresses from it.
 */
#include "symbols/watch_children.h"

#include "assembler/asm_state.h"
#include "assembler/chip_names.h"
#include "symbols/typed_watch.h"
#include "symbols/watch_nodes.h"

namespace debugger {

namespace {

// The child keeps a pointer to the parent, so that row must stay at its place in memory for as
// long as the child exists.
WatchSlot ChildOf(const WatchSlot& parent, uint8_t kind)
{
    WatchSlot child;
    child.item.type = kind;
    child.item.symbol = parent.item.symbol;
    child.level = static_cast<uint8_t>(parent.level + 1);
    child.parent = &parent;
    return child;
}

} // namespace

bool NextStructMemberItem(const assembler::AsmState& state, WatchSlot& slot, const assembler::MemberRecord*& cursor,
                          uint32_t base)
{
    while (cursor && cursor->kind == assembler::kMemberNestedGroup)
        cursor = cursor->GetNextInTree();
    const assembler::MemberRecord* member = cursor;
    if (!member)
        return false;
    // Moved on before the row is filled, so the caller can simply call again until the answer is
    // false.
    cursor = member->GetNextInTree();
    assembler::WatchItem& item = slot.item;
    item.index = static_cast<uint16_t>(base + member->offset);
    item.format = 0;
    slot.member = member;
    const bool array = member->arrayLength > 1;
    if (member->kind == assembler::kMemberBitField) {
        item.type = kSlotMember;
        item.format = kFormatBinary;
    } else if (!IsStructureMember(*member)) {
        item.type = array ? kSlotMemberArray : kSlotMember;
    } else if (array) {
        item.type = kSlotStructArray;
    } else {
        const assembler::TypeRecord* type = state.syntax.types.OfCode(member->typeCode);
        // The row now holds the first inner member, ready for its own expansion. This loses the
        // structure's own member record, so its name is kept in the item's text below.
        slot.member = type ? type->FirstMember() : nullptr;
        item.type = slot.member ? kSlotStructure : kSlotUnknown;
        item.text = member->name;
    }
    return true;
}

bool ExpandWatchRow(assembler::AsmState& state, WatchSlotList& list, WatchSlotList::iterator row)
{
    WatchSlot& slot = *row;
    if (slot.IsExpanded() || !slot.CanExpand())
        return false;
    // The children are collected apart and inserted in one go, so the list is untouched while they
    // are built.
    std::vector<WatchSlot> children;
    auto elements = [&](uint32_t count, uint8_t kind) {
        for (uint32_t i = 0; i < count; ++i) {
            WatchSlot child = ChildOf(slot, kind);
            // An element's index is its number; the address is worked out later from the parent
            // array.
            child.item.index = static_cast<uint16_t>(i);
            child.member = slot.member;
            child.elementType = slot.elementType;
            children.push_back(child);
        }
    };
    auto members = [&](const assembler::MemberRecord* cursor, uint32_t base) {
        // Each round starts from a fresh child, because NextStructMemberItem does not reset every
        // field, such as the text of an earlier structure member.
        for (WatchSlot child = ChildOf(slot, kSlotUnknown); NextStructMemberItem(state, child, cursor, base);
             child = ChildOf(slot, kSlotUnknown))
            children.push_back(child);
    };
    switch (slot.Kind()) {
    case kSlotDataArray: case kSlotTypedArray:
        // Without a symbol, or with fewer than two elements, no child is added, yet the row is
        // still marked expanded.
        elements(slot.item.symbol ? SymbolElementCount(state, *slot.item.symbol) : 0, kSlotElement);
        break;
    case kSlotMemberArray:
        elements(slot.member ? slot.member->arrayLength : 0, kSlotElement);
        break;
    case kSlotStructArray:
        elements(slot.member ? slot.member->arrayLength : slot.elementType.arrayLength, kSlotStructElement);
        break;
    case kSlotStructElement: {
        // The element type lives in the array row above: in its member for a member array,
        // otherwise in its elementType.
        const WatchSlot* array = slot.parent;
        const uint32_t typeCode = array && array->member ? array->member->typeCode
                                  : array                ? array->elementType.typeCode
                                                         : 0;
        const assembler::TypeRecord* type = state.syntax.types.OfCode(typeCode);
        // The base is the address of this element: an array at 0x40 with elements of size 6 puts
        // element 2 at 0x4C.
        if (array && type)
            members(type->FirstMember(), array->item.index + slot.item.index * StructElementSize(state, *array));
        break;
    }
    case kSlotStructure:
        members(slot.member, slot.item.index);
        break;
    case kSlotIoRegisterWithBits: case kSlotDataWithBits: {
        if (!slot.item.symbol)
            break;
        const uint8_t kind = slot.Kind() == kSlotIoRegisterWithBits ? kSlotIoBit : kSlotRamBit;
        // The chain starts at the record itself: each step follows its link.
        const assembler::SymbolTable& symbols = state.syntax.symbols;
        // The row holds a const pointer, so the record is looked up again by its offset to get one
        // the chain walk accepts.
        assembler::SymbolRecord* cursor = symbols.At(symbols.OffsetOf(slot.item.symbol));
        while (assembler::SymbolRecord* bit = assembler::NextIoBitOfRegister(state, cursor)) {
            WatchSlot child = ChildOf(slot, kind);
            child.item.symbol = bit;
            child.item.format = kFormatBinary;
            children.push_back(child);
        }
        break;
    }
    default:
        return false;
    }
    // Done after the switch, which needs the plain kind; the offset is what IsExpanded and the
    // address lookup of element rows rely on.
    slot.item.type = static_cast<uint8_t>(slot.item.type + kExpandedKindOffset);
    list.insert(std::next(row), children.begin(), children.end());
    return true;
}

void RemoveChildRows(WatchSlotList& list, WatchSlotList::iterator row)
{
    auto end = std::next(row);
    // Stops at the first row on the same level or above, so grandchildren go too and no row is
    // left pointing to an erased parent.
    while (end != list.end() && end->level > row->level)
        ++end;
    list.erase(std::next(row), end);
}

void CollapseWatchRow(WatchSlotList& list, WatchSlotList::iterator row)
{
    RemoveChildRows(list, row);
    // The offset is taken off only when it is there; a row that is already collapsed keeps its
    // kind.
    if (row->IsExpanded())
        row->item.type = static_cast<uint8_t>(row->item.type - kExpandedKindOffset);
}

} // namespace debugger
