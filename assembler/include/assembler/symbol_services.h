// What the debugger, the editor and the dialogs ask of the symbol table
// after a build: target addresses, watch items, the Search Symbol walk,
// type names and procedure names.
#pragma once

#include "assembler/symbol_record.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace assembler {

struct AsmState;

// An encoded target address: the top three bits select the space.
inline constexpr uint32_t kNoTargetAddress = 0xFFFFFFFE; // -2

// "NAME" or "NAME+offset" (decimal, 0x.. or ..H); -2 when unknown or not addressable.
uint32_t EvalSymbolAddress(const AsmState& state, std::string_view text);
// The record and offset of such a text; none for an unknown name or a bad offset.
struct SymbolWithOffset {
    const SymbolRecord* record = nullptr;
    uint32_t offset = 0;
    bool hasOffset = false;
};
std::optional<SymbolWithOffset> ResolveSymbolWithOffset(const AsmState& state, std::string_view text);
// A plain name, keywords included (a keyword has no address).
uint32_t GetSymbolTargetAddress(const AsmState& state, std::string_view name);
// The address of a record of a given kind plus an offset; -2 for kinds without one.
uint32_t TargetAddressOf(const SymbolRecord& record, uint32_t offset);

// A watch item as the debugger keeps it.
enum WatchType : uint8_t {
    kWatchAddress = 0, kWatchIoBit = 1, kWatchRamBit = 2, kWatchNotFound = 3, kWatchIoRegister = 4,
    kWatchData = 5, kWatchIoRegisterWithBits = 9, kWatchDataWithBits = 10, kWatchArray = 11,
    kWatchKeepRegister = 17, kWatchKeepData = 18, kWatchKeepArray = 19,
};
struct WatchItem {
    std::string text;
    uint8_t type = kWatchNotFound;
    uint8_t format = 0;
    uint16_t index = 0;
    uint32_t address = 0;
    const SymbolRecord* symbol = nullptr;
};
// Only while a debug session holds the symbols; else the item is not found.
// `typed` classifies the typed kinds (87..90, 97) and data variables that
// have a type; none leaves the typed kinds not found.
void ResolveWatchItem(const AsmState& state, WatchItem& item,
                      const std::function<void(WatchItem&, const SymbolRecord&, std::string_view)>& typed = {});
void ClassifyWatchSymbol(const AsmState& state, const SymbolRecord& symbol, WatchItem& item, std::string_view suffix,
                         const std::function<void(WatchItem&, const SymbolRecord&, std::string_view)>& typed = {});

enum class WatchSuffix { None = 0, ArrayWithoutIndex = 1, Index = 2, Bit = 3, Bad = 4 };
// Reads "[index]" and ".bit" after a data name; `at` is left after what was read.
WatchSuffix ParseWatchSuffix(const AsmState& state, uint32_t count, std::string_view text, size_t& at,
                             uint32_t& index, uint32_t& bit);
// A number up to ']' (-1 on failure).
int64_t ParseBracketIndex(std::string_view text);
// A number or the value of a constant symbol (-1 otherwise).
int64_t ParseBitNumber(const AsmState& state, std::string_view text);

// Search Symbol: code labels for modes below 0x10000, data labels otherwise;
// buckets 0..1023 in order, none once at the end, then from the start.
void BeginSymbolSearch(AsmState& state, uint32_t mode, std::string& first, std::string& second);
std::optional<std::string_view> NextSearchSymbol(AsmState& state);

// "BIT", "unsigned", "char", "BYTE", "short", "WORD", "int", "DWORD", else "STRUCT".
std::string_view TypeCodeName(uint32_t typeCode);
// Bytes of a basic type (structures: `structureSize`).
uint32_t DataSizeOfType(uint32_t typeCode, const std::function<uint32_t(uint32_t)>& structureSize = {});

// The debugger's symbol texts note the symbol they described last; the
// editor jumps to its definition: its packed definition position, 0 when
// none was described since the symbols were last reset.
void NoteInspectedSymbol(AsmState& state, const SymbolRecord& symbol);
uint32_t GetInspectedSymbolPos(const AsmState& state);

// The procedure that holds an address, or "$ %06X".
std::string ProcNameAtAddress(const AsmState& state, uint32_t address);

int GetSourceFileCount(const AsmState& state);
std::string_view GetSourceFileName(const AsmState& state, int index);
int FindSourceFileIndex(const AsmState& state, std::string_view path);

} // namespace assembler
