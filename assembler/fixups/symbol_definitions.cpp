/*
 * Collects the uses of symbols that have no value yet and settles them once the symbol is defined,
 * left to the linker or reported as undefined. While references are pending, the symbol's value
 * word holds the handle of their list, so a definition must walk and release the list before Store
 * puts the real value there. RecordReference adds records at the current program counter; the
 * defining functions pass them to the patch function of their field kind, which reads the value
 * and class from the shared fixup state. Once `assemblyOk` is false, lists are still released but
 * nothing is patched.
 */
#include "assembler/symbol_definitions.h"

#include "assembler/asm_state.h"
#include "assembler/diagnostics.h"
#include "assembler/listing.h"
#include "assembler/symbol_lookup.h"
#include "assembler/text_format.h"

#include <cctype>
#include <string>
#include <unordered_set>
#include <vector>

namespace assembler {

namespace {

constexpr uint32_t kRestoreKind = 62;
constexpr uint32_t kFirstTransformKind = 38;
constexpr uint32_t kFirstDirectPatchKind = 30;

// Stamps a record with the current address, source position, listing index and ordinal, with the
// field at bit 0. `appended` receives the record inside the list, so that its place can still be
// changed after the append.
NodeHandle AppendFieldRecord(AsmState& state, NodeHandle head, uint32_t fieldKind, FixupRecord*& appended)
{
    const CodeRecord& position = state.currentPosition;
    FixupRecord made;
    made.address = state.code.programCounter;
    made.kindAndListing = KindAndListing(FieldDescriptor(fieldKind, 0), CurrentListingIndex(state));
    made.line = position.line;
    made.file = position.file;
    made.ordinal = state.code.OrdinalAt(made.address);
    // Two references keep the fill within std::function's own storage: a
    // forward reference costs no allocation.
    return AppendReference(state, head, [&made, &appended](FixupRecord& record) {
        record.address = made.address;
        record.kindAndListing = made.kindAndListing;
        record.line = made.line;
        record.file = made.file;
        record.ordinal = made.ordinal;
        appended = &record;
    });
}

// The record goes to the journal of the operand the matcher reads, if any.
void AppendOperandReference(AsmState& state, SymbolRecord& symbol, uint32_t fieldKind)
{
    // The symbol's value is replaced on each append because the first one creates the head node.
    // The journal keeps a pointer to the record itself, through which PlaceOperandFixups later
    // moves the address and descriptor; the 0 is the unused module reference index, as that is
    // read only when the record pointer is null.
    FixupRecord* appended = nullptr;
    symbol.value = AppendFieldRecord(state, ReferencesOf(symbol), fieldKind, appended);
    OperandFixupJournal& journal = state.syntax.fixups.operandFixups;
    if (journal.open != kNoOperand)
        journal.fixups.push_back({journal.open, appended, 0, symbol.Name()});
}

void IllegalSuffix(AsmState& state, int letter)
{
    ReportAsmErrorF(state, kReportAsError | kReportSavePosition | kReportClearOk, Bad_Dot, {letter});
}

// The bit-field kind of `a`, `c`, `d` or `o` and a width (consumed), or 0.
uint32_t BitFieldKind(AsmState& state, int letter)
{
    struct Field { int letter; uint32_t base; int minWidth; };
    // The kind is base plus width: `a12` gives 76 + 12 = 88 and `o4` gives 67 + 4 = 71. `a7` is
    // refused because its minimum is 8. Letters are matched in lower case only.
    static constexpr Field kFields[] = {{'a', 76, 8}, {'c', 105, 4}, {'d', 114, 8}, {'o', 67, 4}};
    for (const Field& field : kFields) {
        if (letter != field.letter)
            continue;
        int c = ReadChar(state);
        // Width 0 is below every minimum, so a missing digit, or a 1 followed by anything but 0 to
        // 6, ends in a refusal.
        int width = 0;
        if (c >= '4' && c <= '9') {
            width = c - '0';
            ReadChar(state);
        } else if (c == '1') {
            c = ReadChar(state);
            if (c >= '0' && c <= '6') {
                width = 10 + c - '0';
                ReadChar(state);
            }
        }
        return width >= field.minWidth && width <= 16 ? field.base + static_cast<uint32_t>(width) : 0;
    }
    return 0;
}

// The field kind of the reference after `$` and a letter, or 0 when refused.
uint32_t SuffixReferenceKind(AsmState& state, uint32_t fieldKind)
{
    const int letter = ReadChar(state);
    const int upper = std::toupper(letter);
    const std::vector<SuffixEntry>& suffixes = state.syntax.suffixes;
    // The table is searched before the bit-field letters and without regard to case, so an entry
    // for a letter hides the bit field of that letter. The entry's index is added to the base
    // kind, which makes the order of the table part of the kind numbering.
    for (size_t i = 0; i < suffixes.size(); ++i) {
        if (suffixes[i].letter != upper)
            continue;
        ReadChar(state);
        // Bit 16 of the flags allows the suffix while an instruction word is set, bit 32 while it
        // is zero.
        if (!(suffixes[i].flags & (state.code.instructionWord ? 16 : 32))) {
            IllegalSuffix(state, letter);
            return 0;
        }
        // Kinds 113 and 26 are patched by one direct kind. For the others the original field kind
        // is parked in `suffixState`, which tells RecordReference to append two more records.
        if (fieldKind != 113 && fieldKind != 26) {
            state.syntax.fixups.suffixState = fieldKind;
            return kFirstTransformKind + static_cast<uint32_t>(i);
        }
        return kFirstDirectPatchKind + static_cast<uint32_t>(i);
    }
    const uint32_t kind = BitFieldKind(state, letter);
    if (!kind)
        IllegalSuffix(state, letter);
    return kind;
}

using Patcher = void (*)(AsmState&, const FixupRecord&);

void PatchReferenceList(AsmState& state, NodeHandle head, uint8_t kind, uint32_t value, Patcher patcher)
{
    if (!head)
        return;
    FixupState& fixups = state.syntax.fixups;
    // Patch functions receive only the state and the record, so the value and its class travel
    // through these two fields and must be set before the walk.
    fixups.patchValue = value;
    fixups.patchClass = kind;
    FixupVisit visit;
    // An empty visitor makes the walk release the nodes without patching.
    if (state.code.assemblyOk)
        visit = [&state, patcher](FixupRecord& record) { patcher(state, record); };
    WalkReferences(state, head, visit, true);
}

// Hands the symbol's references to `patcher` (none once the assembly has
// failed) and releases them.
void ResolveReferences(AsmState& state, SymbolRecord& symbol, uint8_t kind, uint32_t value, Patcher patcher)
{
    FixupState& fixups = state.syntax.fixups;
    // RecordReference left this pointer on the symbol; it is dropped here because the symbol's
    // list is about to go.
    if (fixups.referenceTarget == &symbol)
        fixups.referenceTarget = nullptr;
    PatchReferenceList(state, ReferencesOf(symbol), kind, value, patcher);
}

// Call this only after the references were resolved or released: it overwrites the handle, the
// only way to reach the list.
void Store(SymbolRecord& symbol, uint8_t kind, uint32_t value)
{
    symbol.kind = kind;
    symbol.value = value;
    symbol.flags &= static_cast<uint8_t>(~kSymbolNotFinal); // the value word no longer holds a list
}

// Copies the records out before their nodes are released, so that a caller can sort them and build
// new lists from the same pool. The symbol's value word is left as it is.
std::vector<FixupRecord> TakeReferences(AsmState& state, SymbolRecord& symbol)
{
    std::vector<FixupRecord> records;
    WalkReferences(state, ReferencesOf(symbol), [&records](FixupRecord& record) { records.push_back(record); }, true);
    return records;
}

NodeHandle ListOf(AsmState& state, const std::vector<FixupRecord>& records)
{
    NodeHandle head = 0;
    // The copy brings along the link of the old list; AppendReference overwrites it with the right
    // mark. An empty vector yields handle 0.
    for (const FixupRecord& kept : records)
        head = AppendReference(state, head, [&kept](FixupRecord& record) { record = kept; });
    return head;
}

// The first reference's position as the error position.
bool FirstReferencePosition(AsmState& state, const SymbolRecord& symbol, CodeRecord& position)
{
    // The walk cannot be stopped early, so the flag keeps later records from replacing the first.
    // With no records, `position` stays untouched and the result is false.
    bool found = false;
    WalkReferences(state, ReferencesOf(symbol), [&](FixupRecord& record) {
        if (!found) {
            position.line = record.line;
            position.file = record.file;
            found = true;
        }
    }, false);
    return found;
}

// Clearing `assemblyOk` also stops the patching of references that are resolved later.
void ReportAtReference(AsmState& state, const CodeRecord& position, std::string_view text)
{
    state.diag.savedPosition = position;
    state.diag.savedContext = 0;
    PostErrorText(state, text);
    state.code.assemblyOk = false;
}

} // namespace

void RecordReference(AsmState& state, SymbolRecord& symbol)
{
    FixupState& fixups = state.syntax.fixups;
    fixups.referenceTarget = &symbol;
    // 5 stands for no parked field kind; SuffixReferenceKind replaces it when the suffix needs a
    // transform.
    fixups.suffixState = 5;
    const uint32_t fieldKind = state.syntax.scanner.fieldKind;
    uint32_t kind = fieldKind;
    if (state.input.currentChar == '$') {
        kind = SuffixReferenceKind(state, fieldKind);
        if (!kind)
            return; // a refused suffix leaves nothing to patch
    }
    AppendOperandReference(state, symbol, kind);
    // The list is walked in append order, so the transform acts before the field is patched and
    // the restore record comes after it. The three records must stay adjacent and in this order.
    if (fixups.suffixState != 5) {
        AppendOperandReference(state, symbol, fixups.suffixState);
        AppendOperandReference(state, symbol, kRestoreKind);
    }
}

void PatchReference(AsmState& state, const FixupRecord& fixup)
{
    // The remainder keeps the index inside the table for any kind a record may carry.
    state.syntax.fieldKinds[fixup.FieldKind() % kFieldKindCount].patch(state, fixup);
}

// For lists that belong to no symbol. No journal entry is made, so operand placement does not move
// these records; the caller must store the returned handle.
NodeHandle AppendFieldReference(AsmState& state, NodeHandle head, uint32_t fieldKind)
{
    FixupRecord* appended = nullptr;
    return AppendFieldRecord(state, head, fieldKind, appended);
}

void ResolveReferenceList(AsmState& state, NodeHandle head, uint8_t kind, uint32_t value)
{
    PatchReferenceList(state, head, kind, value, PatchReference);
}

void DefineSymbol(AsmState& state, SymbolRecord& symbol, uint8_t kind, uint32_t value)
{
    ResolveReferences(state, symbol, kind, value, PatchReference);
    Store(symbol, kind, value);
    StoreDefinitionPosition(state, symbol);
}

// Nothing is patched here: the references stay listed, and the list's owner becomes the current
// program counter. kSymbolNotFinal marks the value word as a list handle, even when the list holds
// no record yet.
void DefineRelocatable(AsmState& state, SymbolRecord& symbol, uint8_t kind)
{
    FixupState& fixups = state.syntax.fixups;
    if (fixups.referenceTarget == &symbol)
        fixups.referenceTarget = nullptr;
    symbol.value = AttachReferenceList(state, ReferencesOf(symbol), state.code.programCounter);
    symbol.kind = kind;
    symbol.flags |= kSymbolNotFinal;
    StoreDefinitionPosition(state, symbol);
}

void DefineSymbolQuiet(AsmState& state, SymbolRecord& symbol, uint8_t kind, uint32_t value)
{
    if (state.syntax.fixups.referenceTarget == &symbol)
        state.syntax.fixups.referenceTarget = nullptr;
    // A null visitor drops the references, so words already emitted keep what they hold.
    WalkReferences(state, ReferencesOf(symbol), nullptr, true);
    Store(symbol, kind, value);
    StoreDefinitionPosition(state, symbol);
}

void DefineSymbolNoPosition(AsmState& state, SymbolRecord& symbol, uint8_t kind, uint32_t value)
{
    ResolveReferences(state, symbol, kind, value, PatchReference);
    Store(symbol, kind, value);
}

void DefineSymbolChecked(AsmState& state, SymbolRecord& symbol, uint8_t kind, uint32_t value)
{
    // Patch functions can report errors while the references are resolved. A changed count adds a
    // pointer to the position stored by an earlier definition; 0 means that there is none.
    const int errorsBefore = state.log.errorCount;
    ResolveReferences(state, symbol, kind, value, PatchReference);
    Store(symbol, kind, value);
    if (state.log.errorCount != errorsBefore && symbol.definition != 0)
        ReportSymbolErrorAtDefinition(state, Param_See_Declar, symbol.Name(), symbol.definition);
}

void DefineConstant(AsmState& state, SymbolRecord& symbol, uint32_t value)
{
    ResolveReferences(state, symbol, 'B', value, PatchReference);
    Store(symbol, 'B', value);
    StoreDefinitionPosition(state, symbol);
    std::unordered_set<uint32_t>& noted = state.syntax.fixups.laterConstants;
    // The erase tests for the note and removes it in one step. MakeDataSymbol must follow Store,
    // since it changes the kind and value that Store writes.
    if (!noted.empty() && noted.erase(state.syntax.symbols.OffsetOf(&symbol)) != 0)
        MakeDataSymbol(state, symbol);
}

void NoteLaterConstant(AsmState& state, const SymbolRecord& symbol)
{
    state.syntax.fixups.laterConstants.insert(state.syntax.symbols.OffsetOf(&symbol));
}

void DefineCodeConstant(AsmState& state, SymbolRecord& symbol, uint32_t value)
{
    // Only an undefined symbol is resolved; for one that has a value already, the new value simply
    // replaces it.
    if (symbol.IsUndefined())
        ResolveReferences(state, symbol, 'C', value, PatchReference);
    Store(symbol, 'C', value);
    StoreDefinitionPosition(state, symbol);
}

// The low half of `value` is the address and the high half a count. For 0x00030025 the references
// are patched with 5, the low four bits, and entries 0x25 to 0x27 of the table name this symbol. A
// count of 0 marks one entry, and addresses from 512 up are not entered.
void DefineRamSymbol(AsmState& state, SymbolRecord& symbol, uint8_t kind, uint32_t value)
{
    ResolveReferences(state, symbol, kind, value & 15, PatchReference);
    Store(symbol, kind, value);
    StoreDefinitionPosition(state, symbol);
    const uint32_t address = value & 0xFFFF;
    const uint32_t count = value >> 16;
    const uint32_t offset = state.syntax.symbols.OffsetOf(&symbol);
    std::array<uint32_t, 512>& table = state.syntax.fixups.ramSymbols;
    for (uint32_t a = address; a < table.size() && a < address + std::max(count, 1u); ++a)
        table[a] = offset;
}

// The value word must already hold the number, not a list. Setting 0x10000 turns 0x25 into
// 0x10025. Each symbol may come here only once, because linking it a second time would make the
// chain loop.
void MakeDataSymbol(AsmState& state, SymbolRecord& symbol)
{
    FixupState& fixups = state.syntax.fixups;
    symbol.kind = state.syntax.scanner.moduleAssembly ? kKindModuleDataLabel : kKindDataLabel;
    symbol.value |= 0x10000;
    const uint32_t offset = state.syntax.symbols.OffsetOf(&symbol);
    symbol.link = fixups.dataSymbolChain;
    fixups.dataSymbolChain = offset;
    const uint32_t address = symbol.value & 0xFFFF;
    // An entry that is already taken stays, unlike in DefineRamSymbol, which overwrites it.
    if (address < fixups.ramSymbols.size() && fixups.ramSymbols[address] == 0)
        fixups.ramSymbols[address] = offset;
}

// Splits the references by address: those from `scopeStart` up to but not including the program
// counter belong to the label, the rest stay with the old record. The returned label can therefore
// be another record than the one passed in, and callers must go on with the result.
SymbolRecord& DefineScopeLabel(AsmState& state, SymbolRecord& symbol, uint32_t scopeStart)
{
    const uint32_t pc = state.code.programCounter;
    std::vector<FixupRecord> inScope;
    std::vector<FixupRecord> others;
    for (const FixupRecord& record : TakeReferences(state, symbol))
        (record.address >= scopeStart && record.address < pc ? inScope : others).push_back(record);
    if (state.syntax.fixups.referenceTarget == &symbol)
        state.syntax.fixups.referenceTarget = nullptr;

    if (!state.syntax.scanner.moduleAssembly) {
        FixupState& fixups = state.syntax.fixups;
        // The records are already out of their list, so the patch state that PatchReferenceList
        // would set is set by hand.
        fixups.patchValue = pc;
        fixups.patchClass = kKindScopeLabel;
        if (state.code.assemblyOk)
            for (const FixupRecord& record : inScope)
                PatchReference(state, record);
        SymbolRecord* label = &symbol;
        if (!others.empty()) {
            symbol.value = ListOf(state, others); // the old record keeps the other references
            label = CreateSymbol(state, symbol.Name());
        }
        DefineWithValue(state, *label, kKindScopeLabel, pc);
        return *label;
    }
    // In a module the linker resolves the block's references.
    symbol.value = ListOf(state, others);
    if (others.empty())
        symbol.kind = kKindInvisible;
    SymbolRecord& label = *CreateSymbol(state, symbol.Name());
    label.kind = kKindScopeLabel;
    label.flags |= kSymbolReferenced | kSymbolNotFinal;
    // The list is attached even when no reference lies in the scope, because its owner field
    // carries the label's address.
    label.value = AttachReferenceList(state, ListOf(state, inScope), pc);
    StoreDefinitionPosition(state, label);
    return label;
}

void ReportUndefinedSymbol(AsmState& state, SymbolRecord& symbol)
{
    CodeRecord position;
    if (!FirstReferencePosition(state, symbol, position))
        return;
    // The flag keeps the message from coming twice if new references are recorded after the first
    // report.
    if (!symbol.Has(kSymbolUndefinedReported)) {
        symbol.flags |= kSymbolUndefinedReported;
        // A name declared external was promised by another module.
        ReportAtReference(state, position,
                          symbol.Has(kSymbolDeclaredOnly)
                              ? FormatText(state.errors.Text(Unresolved), {symbol.Name()})
                              : "\"" + std::string(symbol.Name()) + "\" is Undefine !!!");
    }
    WalkReferences(state, ReferencesOf(symbol), nullptr, true);
    // The nodes are released, so the handle must go too; a repeated call then finds no reference
    // and returns at once.
    symbol.value = 0;
}

// For definitions that may not follow a use. The error goes to the first use and the references
// are dropped unpatched, yet the symbol still gets its value.
void DefineAfterUse(AsmState& state, SymbolRecord& symbol, uint8_t kind, uint32_t value)
{
    bool reported = false;
    CodeRecord position;
    if (symbol.IsUndefined() && symbol.Has(kSymbolReferenced) && FirstReferencePosition(state, symbol, position)) {
        ReportAtReference(state, position, FormatText(state.errors.Text(Symbol_Predef), {symbol.Name()}));
        reported = true;
        WalkReferences(state, ReferencesOf(symbol), nullptr, true);
    }
    Store(symbol, kind, value);
    StoreDefinitionPosition(state, symbol);
    // This has to wait for StoreDefinitionPosition, which sets the position shown here.
    if (reported && symbol.definition != 0)
        ReportSymbolErrorAtDefinition(state, Param_See_Declar, symbol.Name(), symbol.definition);
}

void KeepReferencesForLinker(AsmState& state, SymbolRecord& symbol)
{
    const NodeHandle head = ReferencesOf(symbol);
    // A list that was only attached to an owner has no records to hand over, and the symbol is
    // left unchanged.
    if (!HeadRecordInUse(state, head))
        return;
    std::vector<RelocationPair>& relocations = state.syntax.fixups.relocations;
    WalkReferences(state, head, [&](FixupRecord& record) {
        relocations.push_back({record.address, record.Descriptor(), record.ordinal});
    }, true);
    symbol.value = 0;
}

// Turns each reference into a module address reference that carries `value`, keeping its address,
// descriptor and ordinal. Nothing is patched, and the symbol ends with value 0 and its kind
// unchanged.
void DeferReferencesToLink(AsmState& state, SymbolRecord& symbol, uint32_t value)
{
    if (state.syntax.fixups.referenceTarget == &symbol)
        state.syntax.fixups.referenceTarget = nullptr;
    std::vector<ModuleAddressReference>& deferred = state.syntax.eval.moduleAddressReferences;
    for (const FixupRecord& record : TakeReferences(state, symbol))
        deferred.push_back({record.address, value, record.Descriptor(), record.ordinal});
    symbol.value = 0;
}

void MarkForwardUse(AsmState& state)
{
    state.syntax.scanner.forwardUse = state.code.programCounter;
    state.syntax.fixups.structuredFlag = 1;
}

} // namespace assembler
