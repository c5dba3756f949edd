/*
 * Turns symbol names, as typed in watch and address fields, into target addresses, watch items and
 * display texts. A text is split into a name and a suffix or offset, LookupSymbol picks the
 * record, and the record's kind decides how its value is read. Target addresses carry their memory
 * space in the top bits, with plain RAM at the bottom. The symbol search keeps its position in
 * state.syntax.search, so one search runs at a time and BeginSymbolSearch has to come before the
 * first NextSearchSymbol.
 */
#include "assembler/symbol_services.h"

#include "assembler/asm_state.h"
#include "assembler/keyword_record.h"
#include "assembler/symbol_lookup.h"
#include "assembler/text_format.h"
#include "numbers/parse_number.h"

#include <array>
#include <cctype>

namespace assembler {

namespace {

constexpr uint32_t kRamSpace = 0x1FF;

bool IsRamKind(uint8_t kind)
{
    switch (kind) {
    case 'B': case 'C': case 'D': case 'E': case 'b': case 'W': case 'X': case 'Y': case 'Z': case 'a': case 'c':
        return true;
    default:
        return false;
    }
}

// The offset after '+': hexadecimal after 0x or before H, else decimal.
std::optional<uint32_t> ParseOffset(std::string_view text)
{
    uint32_t value = 0;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        if (text.size() == 2 || !ParseNumber(text, value, true))
            return std::nullopt;
        return value;
    }
    // The last letter alone selects hexadecimal here, so "10H" gives 16 while "10" gives 10.
    if (!text.empty() && (text.back() == 'H' || text.back() == 'h')) {
        if (!ParseNumber(text.substr(0, text.size() - 1), value, true))
            return std::nullopt;
        return value;
    }
    if (text.empty() || !ParseNumber(text, value, false))
        return std::nullopt;
    return value;
}

// Stops at the first character that cannot be in a name, such as '[' or '.'. The cast is needed
// because isalnum is undefined for negative char values.
std::string_view LeadingName(std::string_view text)
{
    size_t end = 0;
    while (end < text.size()
           && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_' || text[end] == '@'))
        ++end;
    return text.substr(0, end);
}

} // namespace

// Adds the tag of the memory space to the value. For 'P', the bit number is in bits 16 to 23 and
// the RAM address in the low 9 bits: value 0x030020 with offset 1 gives 0x40030021. RAM kinds keep
// only the low 9 bits, which drops the element count in the upper half: 0x00040080 with offset 2
// gives 0x082, and an address past 0x1FF wraps to 0.
uint32_t TargetAddressOf(const SymbolRecord& record, uint32_t offset)
{
    switch (record.kind) {
    case kKindIceRegister: return record.value + offset + 0x80000000u;
    case 30: case 31: case 34: case 35: case 36: return ((record.value + offset) & 0xFFFF) + 0x60000000u;
    case 32: case 33: case 37: case 38: case 39: return offset ? kNoTargetAddress : record.value + 0xA0000000u;
    case 'P': case 'Q': case 'd': case 'e': return ((record.value + offset) & 0xFF01FF) + 0x40000000u;
    default: return IsRamKind(record.kind) ? (record.value + offset) & kRamSpace : kNoTargetAddress;
    }
}

// Splits at the first '+', so "BUF+10H" looks up BUF with offset 16. A bad offset, an empty name
// or an unknown name gives no result.
std::optional<SymbolWithOffset> ResolveSymbolWithOffset(const AsmState& state, std::string_view text)
{
    SymbolWithOffset result;
    const size_t plus = text.find('+');
    if (plus != std::string_view::npos) {
        const std::optional<uint32_t> parsed = ParseOffset(text.substr(plus + 1));
        if (!parsed)
            return std::nullopt;
        result.offset = *parsed;
        result.hasOffset = true;
        text = text.substr(0, plus);
    }
    if (text.empty())
        return std::nullopt;
    result.record = LookupSymbol(state, text);
    if (!result.record)
        return std::nullopt;
    return result;
}

uint32_t EvalSymbolAddress(const AsmState& state, std::string_view text)
{
    const std::optional<SymbolWithOffset> symbol = ResolveSymbolWithOffset(state, text);
    if (!symbol)
        return kNoTargetAddress;
    const uint8_t kind = symbol->record->kind;
    // TargetAddressOf sees only the offset's value and would accept "+0", so the presence of an
    // offset is tested here.
    if (symbol->hasOffset && (kind == 32 || kind == 33 || kind == 37 || kind == 38 || kind == 39))
        return kNoTargetAddress; // a bit name takes no offset
    return TargetAddressOf(*symbol->record, symbol->offset);
}

uint32_t GetSymbolTargetAddress(const AsmState& state, std::string_view name)
{
    // A keyword hides a symbol of the same name.
    if (FindKeyword(state, name))
        return kNoTargetAddress;
    const SymbolRecord* record = LookupSymbol(state, name);
    return record ? TargetAddressOf(*record, 0) : kNoTargetAddress;
}

// Expects the text after '['; "3].5" gives 3. The 64-bit result leaves room for -1 beside the full
// range of uint32_t.
int64_t ParseBracketIndex(std::string_view text)
{
    const size_t close = text.find(']');
    uint32_t value = 0;
    if (close == std::string_view::npos || !ParseNumber(text.substr(0, close), value, false))
        return -1;
    return value;
}

// A decimal number is tried first, then a symbol, which counts only if it is a constant.
int64_t ParseBitNumber(const AsmState& state, std::string_view text)
{
    uint32_t value = 0;
    if (ParseNumber(text, value, false))
        return value;
    const SymbolRecord* record = LookupSymbol(state, text);
    return record && record->kind == kKindConstant ? int64_t{record->value} : -1;
}

// Reads an optional "[index]" and an optional ".bit" starting at `at`. With count 4, "[2].3" sets
// index 2 and bit 3 and returns Bit, while "[4]" is Bad because indexes end at 3. A count of 0 or
// 1 means a plain variable, which takes no brackets. On Bad, index may already have been changed,
// so callers should use the outputs only with the matching result.
WatchSuffix ParseWatchSuffix(const AsmState& state, uint32_t count, std::string_view text, size_t& at,
                             uint32_t& index, uint32_t& bit)
{
    if (at >= text.size())
        return count >= 2 ? WatchSuffix::ArrayWithoutIndex : WatchSuffix::None;
    WatchSuffix result = WatchSuffix::None;
    if (count >= 2) {
        if (text[at] != '[')
            return WatchSuffix::Bad;
        const int64_t parsed = ParseBracketIndex(text.substr(at + 1));
        if (parsed < 0 || parsed >= count)
            return WatchSuffix::Bad;
        index = static_cast<uint32_t>(parsed);
        at = text.find(']', at) + 1;
        result = WatchSuffix::Index;
    }
    if (at < text.size() && text[at] == '.') {
        const int64_t parsed = ParseBitNumber(state, text.substr(at + 1));
        if (parsed < 0)
            return WatchSuffix::Bad;
        bit = static_cast<uint32_t>(parsed);
        at = text.size();
        return WatchSuffix::Bit;
    }
    return at < text.size() ? WatchSuffix::Bad : result;
}

// Fills the item according to the symbol's kind. The incoming item.type may be one of the Keep
// values, which ask for the plain view and are honoured only where the suffix allows it. The type
// is set to not found at the start, so each early return reports failure, and the typed callback
// has to set the type itself.
void ClassifyWatchSymbol(const AsmState& state, const SymbolRecord& symbol, WatchItem& item, std::string_view suffix,
                         const std::function<void(WatchItem&, const SymbolRecord&, std::string_view)>& typed)
{
    const SymbolTable& symbols = state.syntax.symbols;
    const SymbolRecord* partner = symbols.At(symbol.link);
    const uint8_t before = item.type;
    item.type = kWatchNotFound;
    switch (symbol.kind) {
    case kKindIceRegister:
        if (suffix.empty()) {
            item.type = kWatchAddress;
            item.address = symbol.value + 0x80000000u;
        }
        return;
    case 30: case 34: case 36:
        if (suffix.empty()) {
            item.symbol = &symbol;
            // The first linked record tells whether named bits belong to this register; a Keep
            // request suppresses that view.
            item.type = partner && partner->kind == kKindIoBit && before != kWatchKeepRegister
                            ? kWatchIoRegisterWithBits : kWatchIoRegister;
            if (before == kWatchKeepRegister)
                item.type = kWatchKeepRegister;
        }
        return;
    case 32: case 37: case 39:
        if (suffix.empty()) {
            item.type = kWatchIoBit;
            item.format = 2;
            item.symbol = &symbol;
        }
        return;
    case 'P': case 'e':
        if (suffix.empty()) {
            item.type = kWatchRamBit;
            item.format = 2;
            item.symbol = &symbol;
        }
        return;
    case 'D': case 'c': {
        // Both the callback and a recorded type are needed; otherwise the variable is read by its
        // element count below.
        if (typed && state.syntax.types.VariableTypeOf(symbols.OffsetOf(&symbol))) {
            typed(item, symbol, suffix); // a typed variable a module file brought in
            return;
        }
        item.symbol = &symbol;
        item.index = 0;
        // The upper half of the value is the element count and the lower half the address.
        const uint32_t count = symbol.value >> 16;
        size_t at = 0;
        uint32_t index = 0;
        uint32_t bit = 0;
        switch (ParseWatchSuffix(state, count, suffix, at, index, bit)) {
        case WatchSuffix::None: {
            // The linked bit counts only if it lies at the same RAM address as this variable.
            const bool bits = partner && (partner->kind == 'P' || partner->kind == 'e')
                              && (partner->value & 0x1FF) == (symbol.value & 0x1FF);
            item.type = before == kWatchKeepData ? kWatchKeepData : bits ? kWatchDataWithBits : kWatchData;
            return;
        }
        case WatchSuffix::ArrayWithoutIndex:
            item.type = before == kWatchKeepArray ? kWatchKeepArray : kWatchArray;
            return;
        case WatchSuffix::Index:
            item.type = kWatchData;
            item.index = static_cast<uint16_t>(index);
            return;
        case WatchSuffix::Bit:
            item.type = kWatchAddress;
            item.format = 2;
            // Builds the same form as TargetAddressOf gives for named bits: value 0x00040080 with
            // "[2].3" becomes 0x40030082.
            item.address = ((symbol.value & 0xFFFF) + index) | 0x40000000u | bit << 16;
            return;
        case WatchSuffix::Bad:
            item.type = kWatchNotFound;
            return;
        }
        return;
    }
    case 'W': case 'X': case 'Y': case 'Z': case 'a':
        // Without the callback these kinds stay not found.
        if (typed)
            typed(item, symbol, suffix);
        return;
    default:
        return;
    }
}

// Works only while debugging, as the lookup depends on the program counter. "BUF[2].3" is looked
// up as BUF, and "[2].3" goes on as the suffix.
void ResolveWatchItem(const AsmState& state, WatchItem& item,
                      const std::function<void(WatchItem&, const SymbolRecord&, std::string_view)>& typed)
{
    if (!state.syntax.debug.active) {
        item.type = kWatchNotFound;
        return;
    }
    const std::string_view name = LeadingName(item.text);
    const SymbolRecord* record = name.empty() ? nullptr : LookupSymbol(state, name);
    if (!record) {
        item.type = kWatchNotFound;
        return;
    }
    ClassifyWatchSymbol(state, *record, item, std::string_view(item.text).substr(name.size()), typed);
}

void BeginSymbolSearch(AsmState& state, uint32_t mode, std::string& first, std::string& second)
{
    first.clear();
    second.clear();
    SearchState& search = state.syntax.search;
    search = SearchState{};
    search.mode = mode;
    // The size of mode alone picks the kind that NextSearchSymbol will return: 0xFFFF still
    // searches code labels, 0x10000 data labels.
    search.kind = mode < 0x10000 ? kKindCodeLabel : kKindDataLabel;
}

// Each call returns one name of the wanted kind, in bucket order and not sorted. The view points
// into the symbol pool, so it must not be used after the table is reset.
std::optional<std::string_view> NextSearchSymbol(AsmState& state)
{
    SearchState& search = state.syntax.search;
    const SymbolTable& symbols = state.syntax.symbols;
    for (;;) {
        if (!search.started) {
            search.started = true;
            search.bucket = 0;
            search.next = symbols.BucketHead(0);
        }
        // Bucket 0 was loaded at the start, so the counter is raised before each further bucket is
        // read.
        while (!search.next && ++search.bucket < kHashBuckets)
            search.next = symbols.BucketHead(search.bucket);
        if (!search.next) {
            search.started = false; // the walk starts over after this
            return std::nullopt;
        }
        const SymbolRecord* record = search.next;
        // Moves on before the kind test, so the next call resumes behind the record returned now.
        search.next = symbols.NextInBucket(*record);
        if (record->kind == search.kind)
            return std::string_view(record->Name());
    }
}

std::string_view TypeCodeName(uint32_t typeCode)
{
    static constexpr std::array<std::string_view, 8> kNames{"BIT", "unsigned", "char", "BYTE",
                                                            "short", "WORD", "int", "DWORD"};
    return typeCode < kNames.size() ? kNames[typeCode] : "STRUCT";
}

// Codes 0 and 1 have size 0. From 8 on, the callback gets the code less 8, so code 10 asks for
// structure 2; without a callback the size is 0.
uint32_t DataSizeOfType(uint32_t typeCode, const std::function<uint32_t(uint32_t)>& structureSize)
{
    static constexpr std::array<uint32_t, 8> kSizes{0, 0, 1, 1, 2, 2, 4, 4};
    if (typeCode < kSizes.size())
        return kSizes[typeCode];
    return structureSize ? structureSize(typeCode - 8) : 0;
}

void NoteInspectedSymbol(AsmState& state, const SymbolRecord& symbol)
{
    // Stored as a pool offset, where 0 can stand for no symbol.
    state.syntax.debug.inspectedSymbol = state.syntax.symbols.OffsetOf(&symbol);
}

uint32_t GetInspectedSymbolPos(const AsmState& state)
{
    const uint32_t offset = state.syntax.debug.inspectedSymbol;
    return offset ? state.syntax.symbols.At(offset)->definition : 0;
}

// Falls back to the address as six hexadecimal digits when no hook is set or no procedure is
// found: 0x12F gives "$ 00012F".
std::string ProcNameAtAddress(const AsmState& state, uint32_t address)
{
    const std::function<const SymbolRecord*(uint32_t)>& procedureAt = state.syntax.hooks.procedureAt;
    if (const SymbolRecord* procedure = procedureAt ? procedureAt(address) : nullptr)
        return procedure->Name();
    return FormatText("$ %06X", {address});
}

int GetSourceFileCount(const AsmState& state) { return state.sourceFiles.Count(); }
std::string_view GetSourceFileName(const AsmState& state, int index) { return state.sourceFiles.Path(index); }
int FindSourceFileIndex(const AsmState& state, std::string_view path) { return state.sourceFiles.Find(path); }

} // namespace assembler
