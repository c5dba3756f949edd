/*
 * Finds the names a program defines but does not use, rewrites their kind and writes a note at
 * each definition. ReportUnusedSymbols walks the whole symbol table in definition order, while
 * NoteBypassedSymbol handles one symbol its caller has already chosen. Both report through
 * NoteAtDefinition, which borrows the current position of the assembler state for the note and
 * then puts it back.
 */
#include "assembler/asm_state.h"
#include "assembler/diagnostics.h"
#include "assembler/procedures.h"
#include "assembler/text_format.h"

#include <algorithm>

namespace assembler {

namespace {

// The names the program defines that are not labels: register and bit
// names and procedures. Instruction names, macros and the chip's own I/O
// names are not the program's, so they are never noted.
bool IsNotedKind(uint8_t kind)
{
    return (kind >= 34 && kind <= 39) || kind == 41 || kind == kKindProcedure || kind == kKindExternProcedure;
}

std::vector<SymbolRecord*> ProgramSymbolsInOrder(AsmState& state)
{
    const SymbolTable& symbols = state.syntax.symbols;
    std::vector<SymbolRecord*> found;
    for (unsigned bucket = 0; bucket < kHashBuckets; ++bucket)
        for (SymbolRecord* record = symbols.BucketHead(bucket); record; record = symbols.NextInBucket(*record))
            if (IsNotedKind(record->kind))
                found.push_back(record);
    // The bucket walk yields hash order, so the sort also fixes which index each symbol has in
    // ReportUnusedSymbols.
    std::sort(found.begin(), found.end()); // pool order is definition order
    return found;
}

void NoteAtDefinition(AsmState& state, const SymbolRecord& symbol, std::string_view format)
{
    // SetPacked overwrites the current position, so the whole record is kept and restored for the
    // code that goes on after the note.
    const CodeRecord saved = state.currentPosition;
    state.currentPosition.SetPacked(symbol.definition);
    ReportNoteAtPos(state, FormatText(format, {symbol.Name()}));
    state.currentPosition = saved;
}

} // namespace

void ReportUnusedSymbols(AsmState& state, const std::vector<uint8_t>& moduleFlags)
{
    const std::vector<SymbolRecord*> symbols = ProgramSymbolsInOrder(state);
    for (size_t i = 0; i < symbols.size(); ++i) {
        SymbolRecord& symbol = *symbols[i];
        const bool bypass = symbol.Has(kProcedureBypass);
        // An unused procedure without the bypass flag is passed over silently; unused external
        // procedures and register or bit names are noted.
        if (symbol.Has(kProcedureUsed) || (symbol.kind == kKindProcedure && !bypass))
            continue;
        if (bypass) {
            symbol.kind = kKindBypassed;
            NoteAtDefinition(state, symbol, "%s not be used, and be bypass");
            continue;
        }
        symbol.kind = kKindUnused;
        NoteAtDefinition(state, symbol, "%s not be used");
        // Entry i belongs to the i-th symbol of the sorted list, skipped ones included, so
        // changing IsNotedKind or the sort shifts the match.
        if (i < moduleFlags.size() && (moduleFlags[i] & 0x80))
            symbol.flags |= kProcedureModuleReferenced;
    }
}

void NoteBypassedSymbol(AsmState& state, SymbolRecord& symbol)
{
    // The shift is relative, 34 becoming 39 for example, so a second call for the same symbol
    // would move its kind again.
    symbol.kind = static_cast<uint8_t>(symbol.kind + 5);
    NoteAtDefinition(state, symbol, "%s not be used, and be bypass");
}

} // namespace assembler
