/*
 * Enters the names of the loaded chip description into the symbol table and later turns the
 * leading ones into I/O registers and bits. EnterChipNames keeps the pool offset of each name in
 * state.matcher.nameSymbols, in table order. LinkIoSymbols must run after it, as it takes
 * registers from the front of that list and bits right behind them. A register's bits form a chain
 * through the link fields, which GetIoBitRegister and NextIoBitOfRegister walk. SetCpuNameSymbol
 * stands apart and keeps the device name as a text macro.
 */
#include "assembler/chip_names.h"

#include "assembler/asm_state.h"
#include "assembler/diagnostics.h"

#include <algorithm>
#include <cstring>

namespace assembler {
namespace {

constexpr std::string_view kCpuNameSymbol = "@VRL_CPU_NAME";

bool IsBitKind(std::uint8_t kind) { return kind == kKindIoBit || kind == kKindRamBit || kind == kKindRamBitAlias; }

} // namespace

void EnterChipNames(AsmState& state)
{
    const ChipDescription& tables = state.instructionSet.Tables();
    SymbolTable& symbols = state.syntax.symbols;
    std::vector<std::uint32_t>& entered = state.matcher.nameSymbols;
    entered.clear();
    entered.reserve(tables.names.size());
    state.matcher.ioNamesLinked = false;
    for (const ChipName& name : tables.names) {
        SymbolRecord* record = symbols.Create(name.text);
        if (!record) {
            // The names entered so far stay in nameSymbols, so the list can be shorter than
            // tables.names.
            ReportFatalNoUnwind(state, NewMem_Error);
            return;
        }
        record->kind = kKindInstructionName;
        // A negative start node keeps its bit pattern: -1 is stored as 0xFFFFFFFF.
        record->definition = static_cast<std::uint32_t>(name.startNode);
        record->value = name.wordIndex;
        entered.push_back(symbols.OffsetOf(record));
    }
}

// Compares record offsets, not texts: another record with the same name does not count. The search
// is linear.
bool IsChipName(const AsmState& state, const SymbolRecord& record)
{
    return std::ranges::find(state.matcher.nameSymbols, state.syntax.symbols.OffsetOf(&record))
           != state.matcher.nameSymbols.end();
}

void LinkIoSymbols(AsmState& state)
{
    const ChipDescription& tables = state.instructionSet.Tables();
    const std::vector<std::uint32_t>& entered = state.matcher.nameSymbols;
    SymbolTable& symbols = state.syntax.symbols;
    // If name entry stopped early, this clamp and the one on bitsEnd keep the indexes inside
    // entered; with registers cut short, the bit loop does not run at all.
    const std::size_t registers = std::min<std::size_t>(tables.ioRegisterCount, entered.size());
    for (std::size_t i = 0; i < registers; ++i) {
        SymbolRecord& record = *symbols.At(entered[i]);
        record.kind = kKindIoRegister;
        // The stored word is one above the register number, so a word of 2 gives register 1. It is
        // fetched through the table because record.value is overwritten here.
        record.value = tables.words[tables.names[i].wordIndex] - 1u;
        record.link = 0;
    }
    const std::size_t bitsEnd = std::min<std::size_t>(registers + tables.ioBitCount, entered.size());
    for (std::size_t i = registers; i < bitsEnd; ++i) {
        SymbolRecord& bit = *symbols.At(entered[i]);
        // Four bytes per bit, low byte first: 01 00 07 00 gives 0x00070001, whose low half names
        // register 1.
        const std::uint8_t* stored = tables.program.data() + tables.ioBitOffset + 4 * (i - registers);
        const std::uint32_t value = stored[0] | std::uint32_t(stored[1]) << 8 | std::uint32_t(stored[2]) << 16
                                    | std::uint32_t(stored[3]) << 24;
        bit.kind = kKindIoBit;
        bit.value = value;
        // Linked right behind its register: the register's chain lists the
        // bits newest first.
        const std::uint32_t registerNumber = value & 0xFFFF;
        for (std::size_t r = 0; r < registers; ++r) {
            SymbolRecord& owner = *symbols.At(entered[r]);
            // A bit whose register number matches no register keeps its kind and value but joins
            // no chain.
            if (owner.value == registerNumber) {
                bit.link = owner.link;
                owner.link = entered[i];
                break;
            }
        }
    }
    state.matcher.ioNamesLinked = true;
}

// Takes the register's record and returns the first bit of its chain. Before LinkIoSymbols has
// run, the link counts only if it leads to an I/O bit.
SymbolRecord* GetIoBitRegister(AsmState& state, const SymbolRecord& record)
{
    SymbolRecord* linked = state.syntax.symbols.At(record.link);
    if (state.matcher.ioNamesLinked)
        return linked;
    return linked && linked->kind == kKindIoBit ? linked : nullptr;
}

// Start with the cursor on the register itself; each call moves it one link on, and it turns null
// at the first record that is not a bit.
SymbolRecord* NextIoBitOfRegister(const AsmState& state, SymbolRecord*& cursor)
{
    if (cursor) {
        cursor = state.syntax.symbols.At(cursor->link);
        if (cursor && !IsBitKind(cursor->kind))
            cursor = nullptr;
    }
    return cursor;
}

void SetCpuNameSymbol(AsmState& state, std::string_view deviceName)
{
    SymbolTable& symbols = state.syntax.symbols;
    SymbolRecord* record = symbols.FindOfKind(kCpuNameSymbol, kKindTextMacro);
    if (!record) {
        record = symbols.Create(kCpuNameSymbol);
        if (!record)
            return ReportFatalNoUnwind(state, NewMem_Error);
        record->kind = kKindTextMacro;
    }
    // A repeated call reuses the record but gives it a newly allocated text; if that fails, a
    // record from an earlier call keeps its old text.
    const std::uint32_t text = symbols.AllocateDown(deviceName.size() + 1);
    if (text == 0)
        return ReportFatalNoUnwind(state, NewMem_Error);
    std::memcpy(symbols.PoolAt(text), deviceName.data(), deviceName.size());
    // The view promises no terminator, and the text is read back as a C string.
    symbols.PoolAt(text)[deviceName.size()] = 0;
    record->value = text;
}

} // namespace assembler
