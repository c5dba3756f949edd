// The chip's names as symbols: instruction and operand names of kind 19 for
// the assembly, and the IO register and bit symbols the debugger links.
#pragma once

#include <cstdint>
#include <string_view>

namespace assembler {

struct AsmState;
struct SymbolRecord;

// Every name of the loaded instruction set becomes a kind-19 symbol: its
// definition word holds its start node (all ones: none), its value the
// index of its code list in the word table.
void EnterChipNames(AsmState& state);
// True for a record EnterChipNames made: a name of the chip, not of the source.
bool IsChipName(const AsmState& state, const SymbolRecord& record);

// For the debugger: the IO register names become kind 30 (value: register
// number = first code - 1), the IO bit names kind 32 (value: the stored bit
// value), each bit linked right behind its register. Names that an
// assembly still has to match keep kind 19 until then.
void LinkIoSymbols(AsmState& state);

// The record linked to an IO name record: before LinkIoSymbols only an IO
// bit; after it, whatever is linked.
SymbolRecord* GetIoBitRegister(AsmState& state, const SymbolRecord& record);
// Steps along a register's chain; the cursor becomes none at a record that
// is not a bit (kinds 32, 'P', 'e').
SymbolRecord* NextIoBitOfRegister(const AsmState& state, SymbolRecord*& cursor);

// Sets the text of "@VRL_CPU_NAME" (entered when missing).
void SetCpuNameSymbol(AsmState& state, std::string_view deviceName);

} // namespace assembler
