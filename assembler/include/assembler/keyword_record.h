// Keyword records: the entries of the directive tables, and the hash through
// which the scanner and the editor's colouring find them. A table is an
// array: a head (kind 13, its id), the entries, and an end record (a head
// with id -1 and the name "-1").
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace assembler {

struct AsmState;
struct SymbolRecord;
class DebugChipSession;

enum KeywordKind : uint8_t {
    kKeywordAfterLabel = 6,  // EQU, MACRO: gets the statement's label
    kKeywordDirective = 7,
    kKeywordData = 8,        // DW, DS, DC: gets the statement's label
    kKeywordAnonymous = 12,
    kKeywordTableHead = 13,
    kKeywordAnonymous2 = 17,
    kKeywordFunction = 18,   // @DEFINED and the other expression functions
};

// Kinds 7 receive no label (nullptr).
using DirectiveHandler = void (*)(AsmState& state, SymbolRecord* label);
// Runs when a debug session starts on the chip (ApplyDebugChipTables).
using KeywordTableStart = void (*)(AsmState& state, DebugChipSession& session);

struct KeywordTableExt;

struct KeywordRecord {
    uint16_t scope = 0;
    uint8_t flags = 0;
    uint8_t kind = 0;
    uint32_t value = 0;              // the directive's argument; a head's table id
    DirectiveHandler handler = nullptr;
    int32_t nextTable = -1;          // a head's chain link: the next table id or -1
    const KeywordRecord* bucketNext = nullptr;
    KeywordTableStart start = nullptr; // a head's start function
    KeywordTableExt* ext = nullptr;
    const char* name = "";

    static constexpr KeywordRecord Entry(uint8_t kind, const char* name, uint32_t value,
                                         DirectiveHandler handler)
    {
        KeywordRecord record;
        record.kind = kind;
        record.name = name;
        record.value = value;
        record.handler = handler;
        return record;
    }
    static constexpr KeywordRecord Head(int32_t id, const char* name, int32_t nextTable = -1,
                                        KeywordTableStart start = nullptr)
    {
        KeywordRecord record;
        record.kind = kKeywordTableHead;
        record.value = static_cast<uint32_t>(id);
        record.nextTable = nextTable;
        record.start = start;
        record.name = name;
        return record;
    }
    static constexpr KeywordRecord End() { return Head(-1, "-1"); }
};

inline constexpr int kKeywordTableIds = 44; // heads 0..43 are registered by id

// The table index: heads with ids 0..43 register themselves; others
// (-1, 44 and above) are not entered. Answers false when not entered.
bool RegisterKeywordTableHead(const KeywordRecord* head);
const KeywordRecord* KeywordTableById(int id);

// Enters every record after `head` up to the next head into the keyword
// hash (nothing while the debugger holds a session) and returns that end.
KeywordRecord* RegisterKeywordTable(AsmState& state, KeywordRecord* head);
void EnterKeyword(AsmState& state, KeywordRecord* record);
// The first keyword with this name, or none.
const KeywordRecord* FindKeyword(const AsmState& state, std::string_view name);

// The names of tables 1, 2, 0 and 3 for the editor's colouring, filled from
// the end of `names`; answers how many entries were left unfilled.
struct KeywordNameEntry {
    uint32_t reserved = 0;
    const char* name = nullptr;
    uint32_t spare = 0;
};
int CollectKeywordNames(KeywordNameEntry* names, int count);

} // namespace assembler
