/*
 * Walks the symbol records for callers that list names. Data symbols and I/O register names come
 * one per call through a cursor the caller keeps; the call that finds no more returns nullopt and
 * resets the cursor, so the next call starts over. Code and data labels go to a tree sink in one
 * pass.
 */
#include "assembler/symbol_walks.h"

#include "assembler/asm_state.h"
#include "assembler/chip_names.h"
#include "assembler/symbol_lookup.h"

namespace assembler {

namespace {

bool IsListedDataSymbol(const SymbolRecord& symbol)
{
    return (symbol.kind == kKindDataLabel || symbol.kind == kKindLocalData) && symbol.definition != 0;
}

void AddLabelsOfKind(const AsmState& state, uint8_t kind, LabelTreeSink& tree, uintptr_t parent, int image)
{
    for (const SymbolRecord* label : CollectSymbols(state, [kind](const SymbolRecord& s) { return s.kind == kind; }))
        tree.AppendItem(parent, label->Name(), label->definition, image);
}

} // namespace

std::optional<std::string_view> NextDataSymbol(const AsmState& state, DataSymbolCursor& cursor)
{
    const SymbolTable& symbols = state.syntax.symbols;
    // Offset 0 ends the chain and also marks a fresh cursor, so a running walk continues from the
    // link of the symbol it returned last.
    uint32_t next = cursor.symbol ? symbols.At(cursor.symbol)->link : state.syntax.fixups.dataSymbolChain;
    for (; next != 0; next = symbols.At(next)->link) {
        if (IsListedDataSymbol(*symbols.At(next))) {
            cursor.symbol = next;
            return std::string_view(symbols.At(next)->Name());
        }
    }
    cursor = DataSymbolCursor{};
    return std::nullopt;
}

std::optional<std::string_view> NextIoRegisterName(const AsmState& state, IoNameCursor& cursor)
{
    const SymbolTable& symbols = state.syntax.symbols;
    // The chain of the last register is used up before the next register is taken; storing the new
    // offset lets the following call go on from there.
    if (cursor.chain != 0) {
        SymbolRecord* record = symbols.At(cursor.chain);
        if (NextIoBitOfRegister(state, record)) {
            cursor.chain = symbols.OffsetOf(record);
            return std::string_view(record->Name());
        }
    }
    const std::vector<uint32_t>& names = state.matcher.nameSymbols;
    // Bounded by the shorter of the two counts, so nextRegister stays a valid index into names.
    const size_t registers = std::min<size_t>(state.instructionSet.Tables().ioRegisterCount, names.size());
    while (cursor.nextRegister < registers) {
        const uint32_t offset = names[cursor.nextRegister++];
        if (symbols.At(offset)->kind == kKindIoRegister) {
            cursor.chain = offset;
            return std::string_view(symbols.At(offset)->Name());
        }
    }
    cursor = IoNameCursor{};
    return std::nullopt;
}

void AddCodeLabelsToTree(const AsmState& state, LabelTreeSink& tree, uintptr_t parent, int image)
{
    AddLabelsOfKind(state, kKindCodeLabel, tree, parent, image);
}

void AddDataLabelsToTree(const AsmState& state, LabelTreeSink& tree, uintptr_t parent, int image)
{
    AddLabelsOfKind(state, kKindDataAddress, tree, parent, image);
}

void UnlinkListRecord(AsmState& state, SymbolRecord& record) { state.syntax.symbols.Unlink(record); }

} // namespace assembler
