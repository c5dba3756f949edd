/*
 * Builds the one-line tip for the name that starts the given text. DescribeSymbolAtCursor checks
 * the build flags, cuts off the name, looks it up and passes the symbol, with the trimmed rest of
 * the line, to TipWriter. That class asks first whether the symbol has a type, then goes by its
 * kind code, and reads target values only for the texts that show one. An empty string means "no
 * tip" at each stage. Outside a session the current position in the state has to be set before the
 * look-up, because the look-up chooses among locals by it.
 */
#include "symbols/symbol_tip.h"

#include "assembler/asm_state.h"
#include "assembler/symbol_lookup.h"
#include "assembler/symbol_services.h"
#include "assembler/text_format.h"
#include "symbols/typed_watch.h"
#include "symbols/value_texts.h"

namespace debugger {

using assembler::FormatText;
using assembler::SymbolRecord;

namespace {

// The leading run of characters that satisfy `keep`.
template <typename Keep> std::string_view Leading(std::string_view text, Keep keep)
{
    // The result is a view into `text`, so it lives no longer than the caller's buffer; it is
    // empty when the first character already fails.
    size_t end = 0;
    while (end < text.size() && keep(text[end]))
        ++end;
    return text.substr(0, end);
}

// What follows the name on the line up to the first character that no
// index, member or bit step has: the rest of the statement is no part of it.
std::string_view PathAfterName(std::string_view rest)
{
    // For "ARR[2] ; a comment" the rest after the name is cut to "[2]", so the comment never
    // reaches the suffix parsers, which reject what they cannot read.
    return Leading(rest, [](char c) { return IsWatchNameChar(c) || c == '[' || c == ']' || c == '.' || c == ':'; });
}

class TipWriter {
public:
    TipWriter(assembler::AsmState& state, TargetValues& target) : state_(state), target_(target) {}

    std::string Describe(const SymbolRecord& symbol, std::string_view rest)
    {
        const std::string name = symbol.Name();
        const uint32_t value = symbol.value;
        // The type is asked for before the kind, because a symbol of an ordinary kind, such as a
        // data label, can carry a type too and would otherwise be shown as raw cells.
        if (TypeOfSymbol(state_, symbol))
            return Typed(symbol, rest);
        switch (symbol.kind) {
        case assembler::kKindIceRegister: {
            // The symbol's value is the register's number; the space tag ORed onto it makes the
            // target read a register and not a RAM cell.
            return FormatText("REG : [%s] => %s", {name, Value(value | kRegisterSpace)});
        }
        case 30: case 31: case 34: case 35: case 36: {
            // The low 16 bits are the address. The IO tag goes only into the read, so the text
            // shows the bare address.
            const uint32_t address = value & 0xFFFF;
            return FormatText("%s %s (%04X) => %s", {"REG", name, address, Value(kIoSpace | address)});
        }
        case ' ': case '!': case '%': case '&': case '\'': {
            // The address lies in the low half and the bit number in bits 16 to 19: 2 << 16 | 5 is
            // bit 2 of address 5, which reads 1 when the cell holds 4.
            const uint32_t address = value & 0xFFFF;
            const uint32_t bit = value >> 16 & 0xF;
            return FormatText("%s BIT : [%s] => %1X, adr = %02X, bit = %1X",
                              {"REG", name, Bit(kIoSpace | address, bit), address, bit});
        }
        case '*': case ',': case '@':
            return FormatText("LABEL : %s => %06X", {name, value});
        case '.': case 'F':
            return FormatText("DATA LABEL : %s => %06X", {name, value});
        case '/': case '0': case '2': case '3':
            return FormatText("PROC : %s => %06X", {name, value});
        case '1':
            return FormatText("PROC : [%s = No defined]", {name});
        case 'B': case 'C':
            return FormatText("EQU : %s => %04X", {name, value});
        case 'D': case 'E': case 'b': case 'c':
            return Data(symbol, rest);
        case 'P': case 'Q': case 'd': case 'e':
            return RamBit(name, value & 0xFFFF, value >> 16 & 0xFF);
        case 'R': case 'S':
            // Only 16 bits are shown, so a value of 0x12345 reads #2345.
            return FormatText("IMM : %s => #%04X", {name, value & 0xFFFF});
        case '\\': case ']': case '^': case '_': case '`':
            return FormatText("%s : [No allocate memory]", {name});
        default:
            // Kinds without a case give no tip, and the caller then does not note the symbol
            // either.
            return {};
        }
    }

private:
    // `address` carries its space tag in the upper bits; one without a tag reads data RAM.
    std::string Value(uint32_t address)
    {
        std::string text;
        FormatTargetValue(target_, address, text);
        return text;
    }
    uint32_t Bit(uint32_t address, uint32_t bit) { return TestTargetBit(target_, address, bit) ? 1 : 0; }

    std::string RamBit(const std::string& name, uint32_t address, uint32_t bit)
    {
        return FormatText("%s BIT : %s (%04X).%d => %1X", {"RAM", name, address, bit, Bit(address, bit)});
    }

    std::string Data(const SymbolRecord& symbol, std::string_view rest)
    {
        const std::string name = symbol.Name();
        const uint32_t address = symbol.value & 0xFFFF;
        // The upper half of a data label's value is its cell count: 4 << 16 | 0x30 is four cells
        // from 0x30, while a plain label has 0 there.
        const uint32_t count = symbol.value >> 16;
        size_t at = 0;
        uint32_t index = 0;
        uint32_t bit = 0;
        // The parser gets the count so that it can refuse an index outside the array: ARR[4] of
        // four cells comes back as Bad and gives no tip.
        switch (assembler::ParseWatchSuffix(state_, count, rest, at, index, bit)) {
        case assembler::WatchSuffix::None:
            return FormatText("%s %s (%04X) => %s", {"RAM", name, address, Value(address)});
        case assembler::WatchSuffix::ArrayWithoutIndex:
            // A whole array has no single value, so its length and start are shown and the target
            // is not read.
            return FormatText("%s %s[%X] (offset 0x%X)", {"RAM", name, count, address});
        case assembler::WatchSuffix::Index:
            return FormatText("%s %s[%X] (%04X) => %s", {"RAM", name, index, address + index, Value(address + index)});
        case assembler::WatchSuffix::Bit:
            // With fewer than two cells there is no index to print, so the text is the same as for
            // a RAM bit symbol.
            if (count < 2)
                return RamBit(name, address, bit);
            return FormatText("%s BIT : %s[%X] (%04X).%d => %1X",
                              {"RAM", name, index, address + index, bit, Bit(address + index, bit)});
        case assembler::WatchSuffix::Bad:
            return {};
        }
        return {};
    }

    std::string StructName(uint32_t typeCode)
    {
        // Structures are found in the type table; a code without a record there falls back to the
        // type code's own name.
        const assembler::TypeRecord* type = state_.syntax.types.OfCode(typeCode);
        return type ? type->name : std::string(assembler::TypeCodeName(typeCode));
    }

    std::string Typed(const SymbolRecord& symbol, std::string_view rest)
    {
        const TypedPath path = ReadTypedPath(state_, symbol, rest);
        // `member` is null when the path stops at the variable itself. Otherwise only the last
        // member is named, so sh.at::y is shown as y.
        const assembler::MemberRecord* member = path.member;
        const std::string name = member ? member->name : std::string(symbol.Name());
        const std::string type(assembler::TypeCodeName(path.typeCode));
        const uint32_t address = path.address;
        switch (path.end) {
        case PathEnd::Bad:
            return {};
        case PathEnd::Basic: case PathEnd::Member:
            if (path.indexed)
                return FormatText("%s %s [%X] (%04X) => %s", {type, name, path.index, address, Value(address)});
            return FormatText("%s %s (%04X) => %s", {type, name, address, Value(address)});
        case PathEnd::BasicArray: case PathEnd::MemberArray:
            return FormatText("%s %s [%X] (offset %06X)", {type, name, path.count, address});
        case PathEnd::Bit:
            return FormatText("%s BIT : [%s:%06X.%d] => %1X", {type, name, address, path.bit, Bit(address, path.bit)});
        case PathEnd::BitField: {
            // The member is used unchecked here: this end relies on ReadTypedPath having set it.
            const uint32_t position = member->bitPosition;
            const uint32_t width = member->bitWidth;
            // The read request packs the cell in the low 16 bits, the first bit from bit 16 and
            // the width less one from bit 20, so widths 1 to 16 fit four bits. Position 1 and
            // width 3 on a cell holding 1010 binary give 101, shown as 5.
            const TargetRead field = ReadValueAt(
                target_, kBitSpace | position << 16 | ((width - 1) & 0xF) << 20 | (address & 0xFFFF));
            if (width <= 1)
                return FormatText("%s BIT : [%s:%06X.%d] => %X", {type, name, address, position, field.value});
            return FormatText("%s BIT : [%s:%06X.%d-%d] => %X",
                              {type, name, address, position, position + width - 1, field.value});
        }
        case PathEnd::Structure: case PathEnd::StructArray:
            return Structure(path, name);
        }
        return {};
    }

    std::string Structure(const TypedPath& path, const std::string& name)
    {
        const assembler::MemberRecord* member = path.member;
        const std::string type = StructName(path.typeCode);
        const uint32_t address = path.address;
        const bool array = path.end == PathEnd::StructArray;
        // The member kinds with wordings of their own are sorted out first. Variables and other
        // members, such as a plain nested structure, fall through to the STRUCT forms at the end.
        if (member && member->kind == assembler::kMemberTyped)
            return FormatText("struct %s::%s", {type, name});
        // A base reached through :: is not caught here and takes the general forms below.
        if (member && member->kind == assembler::kMemberBase && !path.viaColons)
            return FormatText("STRUCT %s::%s (offset %06X)", {type, name, address});
        if (member && member->kind == assembler::kMemberStructureArray) {
            if (array)
                return FormatText("struct %s.%s : [0x%X] (offset %06X)", {type, name, path.count, address});
            if (path.indexed)
                return FormatText("struct %s %s [0x%X] (offset %06X)", {type, name, path.index, address});
            return FormatText("struct %s.%s (offset %06X)", {type, name, address});
        }
        if (array)
            return FormatText("STRUCT %s %s : [0x%X] (offset %06X)", {type, name, path.count, address});
        if (path.indexed)
            return FormatText("STRUCT %s %s [0x%X] (offset %06X)", {type, name, path.index, address});
        return FormatText("STRUCT %s %s (offset %06X)", {type, name, address});
    }

    assembler::AsmState& state_;
    TargetValues& target_;
};

} // namespace

// Outside a session this overwrites the state's current position and does not restore it.
std::string DescribeSymbolAtCursor(assembler::AsmState& state, TargetValues& target, const TipBuildState& build,
                                   std::string_view text, std::string_view path, int line)
{
    // Both flags count: during a rebuild an earlier build has already ended, so buildFinished
    // alone would let the tip through.
    if (build.buildRunning || !build.buildFinished)
        return {};
    if (!state.syntax.debug.active) {
        // The look-up picks among same-named locals by where the mouse rests.
        const int file = assembler::FindSourceFileIndex(state, path);
        // A path that is not among the source files becomes 0xFFFF, and the 0-based editor line
        // becomes 1-based. During a session the position stays untouched, since the scope then
        // follows the program counter.
        state.currentPosition.file = static_cast<uint16_t>(file < 0 ? 0xFFFF : file);
        state.currentPosition.line = static_cast<uint32_t>(line + 1);
    }
    const std::string_view name = Leading(text, IsWatchNameChar);
    if (name.empty())
        return {};
    const SymbolRecord* symbol = assembler::LookupSymbol(state, name);
    if (!symbol || symbol->Has(assembler::kSymbolNotFinal))
        return {};
    std::string tip = TipWriter(state, target).Describe(*symbol, PathAfterName(text.substr(name.size())));
    // A symbol without a tip is not noted, so the one noted before it stays in place.
    if (!tip.empty())
        assembler::NoteInspectedSymbol(state, *symbol);
    return tip;
}

} // namespace debugger
