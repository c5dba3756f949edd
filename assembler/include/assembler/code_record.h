// The per-address records that the assembler writes and the debugger, the
// editor and the views read, and the packed form of a source position.
#pragma once

#include <cstdint>

namespace assembler {

inline constexpr uint32_t kCodeTableSize = 0x40000;    // code records and page words
inline constexpr uint32_t kCodeWordCount = 0x1000000;  // the ROM image
inline constexpr uint32_t kImageWordBits = 14;         // of each code word the .BIN keeps bits 0-13
inline constexpr uint32_t kUsedBlockWords = 2048;      // one bit per 256 code words
inline constexpr uint32_t kListingRecordLimit = 0x80000;
inline constexpr uint32_t kSymbolPoolBytes = 0x800000;
inline constexpr uint16_t kNoPageWord = 0xFFFF;

inline constexpr uint32_t kLineRemovedByEdit = 0xFFFFFFFE;
inline constexpr uint32_t kNoLine = 0xFFFFFFFF;

enum CodeMark : uint8_t {
    kMarkNone = 0,
    kMarkData = 1,          // data or otherwise used word
    kMarkLaterWord = 2,     // a later word of an instruction
    kMarkStatementStart = 3, // first word of an instruction or data statement
    kMarkFirstBreakpoint = 4,
};

// A file index in bits 20..31 and a line in bits 0..19.
inline constexpr uint32_t PackSourcePosition(uint32_t fileIndex, uint32_t line)
{
    return (fileIndex << 20) | (line & 0xFFFFF);
}

struct CodeRecord {
    uint32_t line = 0;
    uint16_t file = 0;
    uint8_t mark = 0;
    uint8_t scope = 0;

    bool IsEmpty() const { return line == 0 && file == 0 && mark == 0 && scope == 0; }
    // A source line is recorded (not none, not removed by an edit).
    bool HasLine() const { return line != 0 && line != kLineRemovedByEdit && line != kNoLine; }
    bool IsLineRemoved() const { return line == kLineRemovedByEdit || line == kNoLine; }
    // A place where a run may start or stop: the first word of a statement.
    bool IsStatementStart() const { return mark > kMarkLaterWord; }
    bool IsCode() const { return mark > kMarkData; }
    // The same source line of the same file: a step ends where this changes.
    bool SamePlaceAs(const CodeRecord& other) const { return line == other.line && file == other.file; }
    void Clear() { *this = CodeRecord{}; }
    void MarkUsed() { mark = kMarkData; }
    void SetPacked(uint32_t packed)
    {
        file = static_cast<uint16_t>(packed >> 20);
        line = packed & 0xFFFFF;
    }
    uint32_t Packed() const { return PackSourcePosition(file, line); }
    bool operator==(const CodeRecord&) const = default;
};
static_assert(sizeof(CodeRecord) == 8, "the debugger and the views index code records as 8-byte entries");

struct ListingRecord {
    uint32_t address = 0;
    uint8_t kind = 0;
    uint8_t reserved = 0;
    uint16_t word = 0;
};
static_assert(sizeof(ListingRecord) == 8);

} // namespace assembler
