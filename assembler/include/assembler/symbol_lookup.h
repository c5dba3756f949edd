// Creating and finding symbols, and the small operations on their records.
#pragma once

#include "assembler/symbol_record.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace assembler {

struct AsmState;

// A new undefined record at the head of its bucket; a full pool is a fatal
// stop (A0074).
SymbolRecord* CreateSymbol(AsmState& state, std::string_view name, uint32_t prefixBytes = 0);
SymbolRecord* FindSymbolOfKind(const AsmState& state, std::string_view name, uint8_t kind);
// Every symbol of the hash that `keep` accepts, newest first.
std::vector<SymbolRecord*> CollectSymbols(const AsmState& state, const std::function<bool(const SymbolRecord&)>& keep);
// The record the name means here: locals of the current file (or, for the
// debugger, of the nearest scope) before others; none when unknown.
SymbolRecord* LookupSymbol(const AsmState& state, std::string_view name);
// Steps from the scope at the debugger's program counter up to the
// record's scope; -1 when scope 0 comes first.
int SymbolScopeDepth(const AsmState& state, const SymbolRecord& record);

// "\"name\" is Undefine !!!", once per symbol; ends the statement.
void ReportUndefinedName(AsmState& state, SymbolRecord& record);

// The current position into the definition word, when it fits (file index
// below 4096, line below 0x100000); else the old position stays.
void StoreDefinitionPosition(AsmState& state, SymbolRecord& record);
void DefineAtProgramCounter(AsmState& state, SymbolRecord& record, uint8_t kind);
void DefineWithValue(AsmState& state, SymbolRecord& record, uint8_t kind, uint32_t value);

// One-way lists through the records' link words (pool offsets).
SymbolRecord* FindInListByName(const AsmState& state, uint32_t first, std::string_view name); // without case
SymbolRecord* FindInListByPosition(const AsmState& state, uint32_t first, uint32_t packedPosition);
void AppendToList(AsmState& state, uint32_t& first, SymbolRecord& record);

} // namespace assembler
