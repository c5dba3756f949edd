// The assembler's symbol record and the kinds the lookups and the
// scanner tell apart. Records live in the symbol pool and are never freed
// singly; links between them are pool offsets (0 = none).
#pragma once

#include <cstdint>
#include <string_view>

namespace assembler {

enum SymbolFlag : uint8_t {
    kSymbolReferenced = 0x01,
    kSymbolDeclaredOnly = 0x02,      // external or declared, not placed yet
    kSymbolNotFinal = 0x04,          // a use is a forward reference
    kSymbolUndefinedReported = 0x08, // "is Undefine" was said once
};

// Kind bytes; most are character codes. Alias kinds show as a base kind.
enum SymbolKind : uint8_t {
    kKindInvisible = 14,
    kKindInstructionName = 19,
    kKindMacro = 20,
    kKindMacroFunction = 21,
    kKindTextMacro = 22,
    kKindTextFunction = 23,
    kKindIceRegister = 29,
    kKindIoRegister = 30,
    kKindIoBit = 32,
    kKindUndefined = 40,       // '(' : value = reference list
    kKindScopeLabel = '*',
    kKindRelocatableCode = '+', // labels of an optimized module: the link places them
    kKindRelocatableData = '-',
    kKindCodeLabel = '@',
    kKindConstant = 'B',
    kKindCodeConstant = 'C',
    kKindDataLabel = 'D',
    kKindDataAddress = 'F',
    kKindRamBit = 'P',
    kKindImmediate = 'R',
    kKindOperandForm = 'T',
    kKindParameter = 'W',
    kKindLocal = 'X',
    kKindTypedName = 'Y',
    kKindRangeLocal = 'Z',
    kKindModuleDataLabel = 'b',
    kKindLocalData = 'c',
    kKindRamBitAlias = 'e',
};

struct SymbolRecord {
    uint16_t scope = 0;
    uint8_t flags = 0;
    uint8_t kind = kKindUndefined;
    uint32_t value = 0;
    uint32_t definition = 0; // packed position: file << 20 | line
    uint32_t link = 0;       // kind-dependent related record (pool offset)
    uint32_t bucketNext = 0; // pool offset of the next record of the bucket

    // The NUL-terminated name stands directly behind the record.
    const char* Name() const { return reinterpret_cast<const char*>(this + 1); }
    bool Has(uint8_t flag) const { return (flags & flag) != 0; }
    bool IsUndefined() const { return kind == kKindUndefined; }
};
static_assert(sizeof(SymbolRecord) == 20, "a record's first 12 bytes read as a token");

// The 16-byte prefix of procedure-scoped records (kinds 'X', 'Z' and kin).
struct SymbolRangePrefix {
    uint32_t first = 0;
    uint32_t last = 0xFFFFFFFF; // open while all ones
    uint32_t word2 = 0;
    uint32_t word3 = 0;
};
inline constexpr uint32_t kRangePrefixBytes = sizeof(SymbolRangePrefix);
inline constexpr uint32_t kPointerPrefixBytes = 4; // kinds 'W', 'Y', '[': the owner's record

inline SymbolRangePrefix& RangePrefixOf(SymbolRecord& record)
{
    return *reinterpret_cast<SymbolRangePrefix*>(reinterpret_cast<uint8_t*>(&record) - kRangePrefixBytes);
}
inline const SymbolRangePrefix& RangePrefixOf(const SymbolRecord& record)
{
    return RangePrefixOf(const_cast<SymbolRecord&>(record));
}
// The word before the record (the owning procedure's pool offset).
inline uint32_t& PrefixWordOf(SymbolRecord& record)
{
    return *reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(&record) - kPointerPrefixBytes);
}

// The kind the scanner shows for an alias kind (26 as 25, 'A' as '@', ...).
uint8_t BaseKind(uint8_t kind);

} // namespace assembler
