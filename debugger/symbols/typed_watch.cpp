/*
 * Turns the text after a typed symbol's name into a location and stores that location in a watch
 * row. ReadTypedPath looks up the symbol's type and hands the text to a PathReader, which moves an
 * address and a type code forward one step at a time. ResolveWatchSymbol maps the end of the path
 * to a row kind and fills the row's fields to suit it. ResolveSlot and ClassifySlot leave the
 * general classification to the assembler code and pass ResolveWatchSymbol along as the callback
 * for typed symbols.
 */
#include "symbols/typed_watch.h"

#include "assembler/asm_state.h"
#include "assembler/member_access.h"
#include "assembler/symbol_services.h"

#include <cctype>

namespace debugger {

using assembler::MemberRecord;
using assembler::SymbolRecord;
using assembler::TypeTable;

namespace {

bool IsStructureCode(uint32_t typeCode) { return typeCode >= assembler::kFirstStructureCode; }

// Good for a single Read: at_ and path_ build up during the walk and are not reset.
class PathReader {
public:
    PathReader(assembler::AsmState& state, std::string_view rest)
        : state_(state), types_(state.syntax.types), rest_(rest)
    {
    }

    TypedPath Read(const SymbolRecord& symbol, assembler::VariableType type)
    {
        // The low half of the symbol's value is the address; the upper half must not leak into the
        // address arithmetic.
        path_.address = symbol.value & 0xFFFF;
        path_.typeCode = type.typeCode;
        path_.count = type.arrayLength;
        while (at_ < rest_.size()) {
            if (!Step())
                return Fail();
            // Nothing can follow a bit step, so the walk ends here, and End must not run because
            // it would overwrite PathEnd::Bit.
            if (path_.end == PathEnd::Bit)
                return at_ < rest_.size() ? Fail() : path_;
        }
        path_.end = End();
        return path_;
    }

private:
    // The address, type and member reached before the failing step stay in the result; only `end`
    // tells that the path is bad.
    TypedPath Fail()
    {
        path_.end = PathEnd::Bad;
        return path_;
    }

    // Holds until an index step picks an element. A length of 1 does not count as an array, so
    // even "[0]" is refused on it.
    bool IsArray() const { return path_.count > 1 && !path_.indexed; }

    bool Step()
    {
        if (rest_[at_] == '[')
            return Index();
        if (rest_.substr(at_, 2) == "::")
            return Member(2, true);
        if (rest_[at_] == '.')
            return Member(1, false);
        return false;
    }

    bool Index()
    {
        if (!IsArray())
            return false;
        const int64_t index = assembler::ParseBracketIndex(rest_.substr(at_ + 1));
        if (index < 0 || index >= path_.count)
            return false;
        // The index counts elements, the address counts data units: with an element size of 4,
        // "[2]" adds 8.
        path_.address += static_cast<uint32_t>(index) * types_.DataSizeOf(path_.typeCode);
        path_.index = static_cast<uint32_t>(index);
        path_.indexed = true;
        at_ = rest_.find(']', at_) + 1;
        return true;
    }

    bool Member(size_t separator, bool colons)
    {
        // An array needs its index first: with t an array, "t.a" fails and "t[0].a" goes on.
        if (IsArray())
            return false;
        size_t end = at_ + separator;
        while (end < rest_.size() && IsWatchNameChar(rest_[end]))
            ++end;
        const std::string_view name = rest_.substr(at_ + separator, end - at_ - separator);
        // On a basic type the step can only be a bit number, written with "." and standing last in
        // the text.
        if (!IsStructureCode(path_.typeCode)) {
            // A bit step ends a location of basic type.
            if (colons || name.empty() || end != rest_.size())
                return false;
            const int64_t bit = assembler::ParseBitNumber(state_, name);
            if (bit < 0)
                return false;
            path_.bit = static_cast<uint32_t>(bit);
            path_.end = PathEnd::Bit;
            at_ = end;
            return true;
        }
        if (name.empty())
            return false;
        const assembler::TypeRecord* type = types_.OfCode(path_.typeCode);
        if (!type)
            return false;
        const uint32_t instance = path_.address;
        uint32_t baseOffset = 0;
        // The type's own member list is searched first; the wider path search runs only when that
        // finds nothing.
        const MemberRecord* member = assembler::FindStructMember(type->FirstMember(), name, 0);
        if (!member) {
            // The prefix search of the full name answers an ambiguity instead of raising it.
            const assembler::MemberPath found = assembler::FindStructMemberPath(state_, types_, *type, name, name.size());
            if (found.ambiguous)
                return false;
            member = found.member;
            // The offset of the part that holds the member, which the member's own offset does not
            // include. An instance at 0x20, a part at 4 and a member at 2 give 0x26.
            baseOffset = found.offset;
        }
        if (!member)
            return false;
        path_.address = instance + baseOffset + member->offset;
        path_.typeCode = member->typeCode;
        path_.count = member->arrayLength;
        // Cleared so that a member array can take its own index after an indexed parent, as in
        // "s[2].a[1]".
        path_.indexed = false;
        path_.member = member;
        path_.viaColons = colons;
        at_ = end;
        return true;
    }

    PathEnd End() const
    {
        const MemberRecord* member = path_.member;
        // No member step was taken, so the location is the variable itself or one of its elements.
        if (!member) {
            if (IsStructureCode(path_.typeCode))
                return IsArray() ? PathEnd::StructArray : PathEnd::Structure;
            return IsArray() ? PathEnd::BasicArray : PathEnd::Basic;
        }
        // Tested ahead of the type checks, so a bit field is reported as such whatever its type
        // code or length.
        if (member->kind == assembler::kMemberBitField)
            return PathEnd::BitField;
        if (IsStructureMember(*member))
            return IsArray() ? PathEnd::StructArray : PathEnd::Structure;
        return IsArray() ? PathEnd::MemberArray : PathEnd::Member;
    }

    assembler::AsmState& state_;
    const TypeTable& types_;
    std::string_view rest_;
    size_t at_ = 0;
    TypedPath path_;
};

} // namespace

// The cast matters because isalnum is undefined for negative char values. The separators "[", "."
// and ":" are not name characters, so they end a name.
bool IsWatchNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '@'; }

bool IsStructureMember(const MemberRecord& member)
{
    return member.kind == assembler::kMemberBase || member.kind == assembler::kMemberStructure
           || member.kind == assembler::kMemberStructureArray || IsStructureCode(member.typeCode);
}

// Types are found by the symbol's offset in the symbol table, so the symbol has to be a record of
// this state's table.
std::optional<assembler::VariableType> TypeOfSymbol(const assembler::AsmState& state, const SymbolRecord& symbol)
{
    return state.syntax.types.VariableTypeOf(state.syntax.symbols.OffsetOf(&symbol));
}

TypedPath ReadTypedPath(assembler::AsmState& state, const SymbolRecord& symbol, std::string_view rest)
{
    const std::optional<assembler::VariableType> type = TypeOfSymbol(state, symbol);
    // A default TypedPath ends on Bad, which callers treat like a failed step.
    if (!type)
        return {};
    return PathReader(state, rest).Read(symbol, *type);
}

void ResolveWatchSymbol(assembler::AsmState& state, WatchSlot& slot, const SymbolRecord& symbol, std::string_view rest)
{
    const uint8_t before = slot.item.type;
    const TypedPath path = ReadTypedPath(state, symbol, rest);
    assembler::WatchItem& item = slot.item;
    item.symbol = &symbol;
    // For typed rows `index` carries the address of the location, not an element number. On a bad
    // path it holds the address reached so far.
    item.index = static_cast<uint16_t>(path.address);
    slot.member = path.member;
    slot.elementType = {};
    uint8_t kind = kSlotUnknown;
    switch (path.end) {
    case PathEnd::Bad:
        break;
    case PathEnd::Basic:
        kind = kSlotTyped;
        break;
    case PathEnd::Bit:
        kind = kSlotAddress;
        item.format = kFormatBinary;
        // Bit 3 at address 0x12 gives 0x40030012. Bits 20-23 stay zero, which ReadValueAt takes as
        // a width of one in the bit space.
        item.address = 0x40000000u | (path.bit & 0xF) << 16 | (path.address & 0xFFFF);
        break;
    case PathEnd::BasicArray:
        kind = kSlotTypedArray;
        break;
    case PathEnd::Structure: {
        const assembler::TypeRecord* type = state.syntax.types.OfCode(path.typeCode);
        // A structure row keeps the first member of its type, where the listing of its children
        // starts, instead of the member the path ended on. A type without members leaves nothing
        // to list, so the row becomes unknown.
        slot.member = type ? type->FirstMember() : nullptr;
        kind = slot.member ? kSlotStructure : kSlotUnknown;
        break;
    }
    case PathEnd::StructArray:
        kind = kSlotStructArray;
        // An array that is a member gets its element type and length from the member record; only
        // an array variable has to carry them in the row.
        if (!path.member)
            slot.elementType = {path.typeCode, static_cast<uint16_t>(path.count)};
        break;
    case PathEnd::Member:
        kind = kSlotMember;
        break;
    case PathEnd::BitField:
        kind = kSlotMember;
        item.format = kFormatBinary;
        break;
    case PathEnd::MemberArray:
        kind = kSlotMemberArray;
        break;
    }
    // The row stays expanded only if it was the expanded form of this same kind; after a change of
    // kind its old children would no longer fit.
    const bool keepExpanded = kind >= kSlotIoRegisterWithBits && kind <= kSlotStructure
                              && before == kind + kExpandedKindOffset;
    item.type = keepExpanded ? before : kind;
}

namespace {

// The classification marks the item unknown before it asks for the typed
// kinds; the typed path needs the kind it had, to keep an expanded row so.
auto TypedKinds(assembler::AsmState& state, WatchSlot& slot)
{
    // The kind is copied when the lambda is made, while state and slot are held by reference and
    // must outlive it.
    return [&state, &slot, before = slot.item.type](assembler::WatchItem&, const SymbolRecord& symbol,
                                                     std::string_view rest) {
        slot.item.type = before;
        ResolveWatchSymbol(state, slot, symbol, rest);
    };
}

} // namespace

void ResolveSlot(assembler::AsmState& state, WatchSlot& slot)
{
    // The callback is built as an argument, so it captures the row's kind before the
    // classification can change it.
    assembler::ResolveWatchItem(state, slot.item, TypedKinds(state, slot));
}

void ClassifySlot(assembler::AsmState& state, const SymbolRecord& symbol, WatchSlot& slot)
{
    assembler::ClassifyWatchSymbol(state, symbol, slot.item, {}, TypedKinds(state, slot));
}

} // namespace debugger
