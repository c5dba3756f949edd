/*
 * Finds the symbol whose words cover a RAM address and spells out the way to that word through
 * array elements and members. ExtentOf turns a symbol into a start and a size, NameRamAddress
 * tries the symbols in three passes, and LocationNamer follows the type down from the one that
 * fits. The assembler state is only read, and the first symbol that fits wins.
 */
#include "symbols/address_names.h"

#include "assembler/asm_state.h"
#include "assembler/symbol_lookup.h"
#include "symbols/typed_watch.h"
#include "symbols/watch_nodes.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace debugger {
namespace {

using assembler::MemberRecord;
using assembler::SymbolRecord;

std::string Element(const std::string& name, uint32_t index)
{
    // The longest text, "[0x" with eight digits and "]", takes 13 bytes with its terminator.
    char text[16];
    std::snprintf(text, sizeof text, "[0x%X]", index);
    return name + text;
}

class LocationNamer {
public:
    explicit LocationNamer(const assembler::AsmState& state) : types_(state.syntax.types) {}

    // `offset` lies within `count` elements of the type; its members are
    // joined to `name` by `separator`.
    std::string Name(std::string name, uint32_t typeCode, uint32_t count, uint32_t offset,
                     const char* separator = ".") const
    {
        const uint32_t size = types_.DataSizeOf(typeCode);
        // With elements of 3 words, offset 7 names element [0x2] and leaves offset 1 inside it. A
        // type of size 0 skips this, since it could not be divided by.
        if (count > 1 && size != 0) {
            name = Element(name, offset / size);
            offset %= size;
        }
        const assembler::TypeRecord* type = types_.OfCode(typeCode);
        if (!type)
            return name;
        // Members count from the type's start, a group's children included;
        // a base part's own members follow it after "::".
        for (const MemberRecord* member = type->FirstMember(); member; member = member->GetNextInTree()) {
            // A group is passed over because the walk visits its children anyway. The offset is
            // compared before the subtraction, which would wrap around for a member that starts
            // later.
            if (member->kind == assembler::kMemberNestedGroup || offset < member->offset
                || offset - member->offset >= member->SizeInWords(types_))
                continue;
            // The search goes on inside the member with what is left of the offset: 5 in a member
            // that starts at 4 becomes 1. Where members overlap, the first in tree order gives the
            // name.
            return Name(name + separator + member->name, member->typeCode, member->arrayLength,
                        offset - member->offset, member->kind == assembler::kMemberBase ? "::" : ".");
        }
        // The offset falls between members, so the name stops at the enclosing part.
        return name;
    }

private:
    const assembler::TypeTable& types_;
};

struct Extent {
    uint32_t typeCode = 0;
    uint32_t count = 1;
    uint32_t start = 0;
    uint32_t size = 0;
};

bool IsDataKind(uint8_t kind) { return kind == 'D' || kind == 'E' || kind == 'c'; }

std::optional<Extent> ExtentOf(const assembler::AsmState& state, const SymbolRecord& symbol, bool typed)
{
    Extent extent;
    extent.start = symbol.value & 0xFFFF;
    if (typed) {
        const std::optional<assembler::VariableType> type = TypeOfSymbol(state, symbol);
        if (!type)
            return std::nullopt;
        extent.typeCode = type->typeCode;
        extent.count = type->arrayLength;
        // An array length of 0 counts as one element, so a plain variable still covers its own
        // words.
        extent.size = state.syntax.types.DataSizeOf(type->typeCode) * std::max<uint32_t>(type->arrayLength, 1);
        return extent;
    }
    // Typed symbols are refused here, or a local of another procedure would turn up in the last
    // pass, which does not look at scopes.
    if (!IsDataKind(symbol.kind) || TypeOfSymbol(state, symbol))
        return std::nullopt;
    // An untyped data symbol has elements of one word, so its count is also its size.
    extent.count = std::max<uint32_t>(SymbolElementCount(state, symbol), 1);
    extent.size = extent.count;
    return extent;
}

} // namespace

std::string NameRamAddress(const assembler::AsmState& state, uint32_t address, uint16_t procedureScope)
{
    const LocationNamer namer(state);
    const auto holds = [address](const Extent& extent) {
        // The start is checked first because the unsigned difference would wrap below it; an
        // extent of size 0 holds no address.
        return address >= extent.start && address - extent.start < extent.size;
    };
    // The local typed symbols of the procedure, the global ones, the data symbols.
    for (int pass = 0; pass < 3; ++pass) {
        // Scope 0 is the global one, which the next pass covers.
        if (pass == 0 && procedureScope == 0)
            continue;
        const bool typed = pass < 2;
        const uint16_t scope = pass == 0 ? procedureScope : 0;
        for (const SymbolRecord* symbol : assembler::CollectSymbols(state, [](const SymbolRecord&) { return true; })) {
            if (typed && symbol->scope != scope)
                continue;
            const std::optional<Extent> extent = ExtentOf(state, *symbol, typed);
            if (!extent || !holds(*extent))
                continue;
            if (!typed)
                return extent->count > 1 ? Element(symbol->Name(), address - extent->start) : symbol->Name();
            return namer.Name(symbol->Name(), extent->typeCode, extent->count, address - extent->start);
        }
    }
    return {};
}

} // namespace debugger
