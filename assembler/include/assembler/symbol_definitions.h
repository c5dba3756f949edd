// Forward references and the definitions that resolve them: a use of a
// symbol whose value is open appends a fixup to its reference list; the
// definition hands every fixup to its field kind's patch operation.
#pragma once

#include "assembler/reference_list.h"
#include "assembler/symbol_record.h"

#include <cstdint>
#include <functional>

namespace assembler {

struct AsmState;

// The scanner's entry: the reference of the current operand, with the
// records of a byte-select suffix (`$` and a letter after the name).
void RecordReference(AsmState& state, SymbolRecord& symbol);
// Calls the patch operation of the fixup's field kind.
void PatchReference(AsmState& state, const FixupRecord& fixup);
// A reference of the current operand's field to a list that no symbol
// holds (a resource's); answers the list's head.
NodeHandle AppendFieldReference(AsmState& state, NodeHandle head, uint32_t fieldKind);
// Patches every reference of such a list with the value, and releases it.
void ResolveReferenceList(AsmState& state, NodeHandle head, uint8_t kind, uint32_t value);

// Patch, then store kind, value and the definition position.
void DefineSymbol(AsmState& state, SymbolRecord& symbol, uint8_t kind, uint32_t value);
// A label of a relocatable module: its references, those made so far and
// those to come, wait in its list for the link; the list holds the program
// counter as the label's value within the module.
void DefineRelocatable(AsmState& state, SymbolRecord& symbol, uint8_t kind);
// No patching; kind, value and position.
void DefineSymbolQuiet(AsmState& state, SymbolRecord& symbol, uint8_t kind, uint32_t value);
// Patch; kind and value, the position left alone.
void DefineSymbolNoPosition(AsmState& state, SymbolRecord& symbol, uint8_t kind, uint32_t value);
// Patch; on a patch error "see declaration" follows at the symbol's position.
void DefineSymbolChecked(AsmState& state, SymbolRecord& symbol, uint8_t kind, uint32_t value);
// Kind 'B', or a data label when a constant operand took it before its
// definition (NoteLaterConstant), as a known one becomes at its statement.
void DefineConstant(AsmState& state, SymbolRecord& symbol, uint32_t value);
// A constant operand takes the undefined `symbol` as a RAM address.
void NoteLaterConstant(AsmState& state, const SymbolRecord& symbol);
// Kind 'C'; patches only when the symbol was undefined.
void DefineCodeConstant(AsmState& state, SymbolRecord& symbol, uint32_t value);
// Patches with the low four bits; enters the RAM-address table.
void DefineRamSymbol(AsmState& state, SymbolRecord& symbol, uint8_t kind, uint32_t value);
// Makes a symbol a data label ('b' in a module assembly, else 'D').
void MakeDataSymbol(AsmState& state, SymbolRecord& symbol);
// A procedure-local label (kind 42) at the program counter: resolves only the
// references made since `scopeStart`. Answers the label's record.
SymbolRecord& DefineScopeLabel(AsmState& state, SymbolRecord& symbol, uint32_t scopeStart);

// End of assembly: "\"name\" is Undefine !!!" at the first reference, once;
// for an external name A0114.
void ReportUndefinedSymbol(AsmState& state, SymbolRecord& symbol);
// A definition after a use that must come first (A0107 at the first use).
void DefineAfterUse(AsmState& state, SymbolRecord& symbol, uint8_t kind, uint32_t value);
// The references go to the module relocation list as {address, field kind}.
void KeepReferencesForLinker(AsmState& state, SymbolRecord& symbol);
// In a relocatable module: the references wait for the link, which patches
// them with `value` moved by the module's load base; the symbol keeps none.
void DeferReferencesToLink(AsmState& state, SymbolRecord& symbol, uint32_t value);
// The forward-use mark becomes the program counter; the structured flag is set.
void MarkForwardUse(AsmState& state);

// The reference list of a symbol: its value word while it is undefined or
// its value is not final.
inline NodeHandle ReferencesOf(const SymbolRecord& symbol)
{
    return symbol.kind == kKindUndefined || symbol.Has(kSymbolNotFinal) ? symbol.value : 0;
}

} // namespace assembler
