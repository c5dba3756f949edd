/*
 * Finds, creates and defines symbols on top of the symbol table, deciding which of several records
 * with one name is visible at the current place. That place is the current source position while
 * assembling and the program counter while debugging, so the same name can resolve differently in
 * the two modes. Records are created first and get their kind, value and definition position
 * later, through the Define functions. Separate lists, chained by pool offsets in each record's
 * link field, hold related records.
 */
#include "assembler/symbol_lookup.h"

#include "assembler/asm_state.h"
#include "assembler/code_image.h"
#include "assembler/diagnostics.h"
#include "platform/no_case.h"

#include <algorithm>
#include <limits>
#include <string>

namespace assembler {

// Folds variant kinds into one base kind, so that 31, 34 and 35 compare as equal. A kind not
// listed is its own base.
uint8_t BaseKind(uint8_t kind)
{
    switch (kind) {
    case 26: return 25;
    case 28: return 27;
    case 31: case 34: case 35: return kKindIoRegister;
    case 33: case 37: case 38: return kKindIoBit;
    case 'A': return '@';
    case 'C': return 'B';
    case 'E': case 'b': return 'D';
    case 'G': return 'F';
    case 'Q': case 'd': return 'P';
    case 'S': return 'R';
    case 'U': return 'T';
    default: return kind;
    }
}

std::vector<SymbolRecord*> CollectSymbols(const AsmState& state, const std::function<bool(const SymbolRecord&)>& keep)
{
    const SymbolTable& symbols = state.syntax.symbols;
    std::vector<SymbolRecord*> found;
    for (unsigned bucket = 0; bucket < kHashBuckets; ++bucket)
        for (SymbolRecord* record = symbols.BucketHead(bucket); record; record = symbols.NextInBucket(*record))
            if (keep(*record))
                found.push_back(record);
    // Records are placed upward in the pool, so the highest offset is the newest.
    std::sort(found.begin(), found.end(), [](const SymbolRecord* a, const SymbolRecord* b) { return a > b; });
    return found;
}

// The new record goes in front of older ones with the same name, so LookupSymbol meets it first.
// Kinds whose range is read through RangePrefixOf need prefixBytes large enough for a range
// prefix; its last address starts as 0xFFFFFFFF, leaving the range open until it is set.
SymbolRecord* CreateSymbol(AsmState& state, std::string_view name, uint32_t prefixBytes)
{
    SymbolRecord* record = state.syntax.symbols.Create(name, prefixBytes);
    if (!record)
        RaiseAsmError(state, Buffer_Over);
    state.syntax.scanner.currentSymbol = record;
    return record;
}

SymbolRecord* FindSymbolOfKind(const AsmState& state, std::string_view name, uint8_t kind)
{
    return state.syntax.symbols.FindOfKind(name, kind);
}

namespace {

enum class LocalRule { Plain, FileLocal, ProcLocal, FirstOrCandidate, RangeStart, RangeInside, Skip };

LocalRule RuleOf(uint8_t kind)
{
    switch (kind) {
    case kKindInvisible: return LocalRule::Skip;
    case 35: case 36: case 38: case 39: case 43: case 44: case 45: case 46: case 49: case 50: case 51:
    case 91: case 94: case 96: case 97: case 98: case 99: case 100: case 101:
        return LocalRule::FileLocal;
    case 42: case 87: case 92: return LocalRule::ProcLocal;
    case 47: case 64: case 89: return LocalRule::FirstOrCandidate;
    case 88: case 93: return LocalRule::RangeStart;
    case 90: case 95: return LocalRule::RangeInside;
    default: return LocalRule::Plain;
    }
}

// Without the hook that fits the mode, the answer is false. Outside debugging the line hook is
// asked only after a successful build.
bool InProcedureNow(const AsmState& state, const SymbolRecord& record)
{
    const SyntaxHooks& hooks = state.syntax.hooks;
    if (state.syntax.debug.active)
        return hooks.procContainsPc && hooks.procContainsPc(record);
    return state.syntax.debug.buildSucceeded && hooks.procContainsCurrentLine
           && hooks.procContainsCurrentLine(record);
}

} // namespace

// Walks the records of the name in chain order, newest first for those made by CreateSymbol. A
// rule that returns ends the search at once, even when a candidate is already held; the candidate
// counts only if the walk reaches the end.
SymbolRecord* LookupSymbol(const AsmState& state, std::string_view name)
{
    const SymbolTable& symbols = state.syntax.symbols;
    const bool debugging = state.syntax.debug.active;
    SymbolRecord* candidate = nullptr;
    auto bestDepth = std::numeric_limits<unsigned>::max();
    for (uint32_t offset : symbols.Named(name)) {
        SymbolRecord* record = symbols.At(offset);
        switch (RuleOf(record->kind)) {
        case LocalRule::Skip:
            break;
        case LocalRule::FileLocal:
            if (!debugging) {
                // The top 12 bits of a packed position are the file number, so 0x00300010 belongs
                // to file 3.
                if ((record->definition >> 20) == state.currentPosition.file)
                    return record;
            } else if (const int depth = SymbolScopeDepth(state, *record);
                       depth >= 0 && static_cast<unsigned>(depth) < bestDepth) {
                bestDepth = static_cast<unsigned>(depth);
                candidate = record;
            }
            break;
        case LocalRule::ProcLocal:
            if (InProcedureNow(state, *record))
                return record;
            break;
        case LocalRule::FirstOrCandidate:
            if (!debugging)
                return record;
            // bestDepth stays at its maximum here, so a file-local record found later in an
            // enclosing scope still replaces this candidate.
            if (!candidate)
                candidate = record;
            break;
        case LocalRule::RangeStart:
            if (debugging ? state.syntax.debug.pc >= RangePrefixOf(*record).first && InProcedureNow(state, *record)
                          : InProcedureNow(state, *record))
                return record;
            break;
        case LocalRule::RangeInside:
            if (debugging) {
                const SymbolRangePrefix& range = RangePrefixOf(*record);
                // Both ends belong to the range. RangeStart above tests only the first address and
                // leaves the end to the procedure check.
                if (state.syntax.debug.pc >= range.first && state.syntax.debug.pc <= range.last)
                    return record;
            } else if (InProcedureNow(state, *record)) {
                return record;
            }
            break;
        case LocalRule::Plain:
            return record;
        }
    }
    return candidate;
}

// Counts the steps from the scope at the program counter out to the record's scope, or gives -1 if
// it is not on that path. With parents {0, 0, 1}, code in scope 2 and a record in scope 0, the
// path 2, 1, 0 gives depth 2.
int SymbolScopeDepth(const AsmState& state, const SymbolRecord& record)
{
    const std::vector<uint8_t>& parents = state.syntax.debug.parentScopes;
    uint8_t scope = state.memory.codeRecords[state.syntax.debug.pc % kCodeTableSize].scope;
    const auto wanted = static_cast<uint8_t>(record.scope);
    // A broken parent table cannot loop: a scope chain is at most 256 long.
    for (int depth = 0; depth < 256; ++depth) {
        // Compared before the test for scope 0, since scope 0 ends the chain but can itself be the
        // wanted one.
        if (scope == wanted)
            return depth;
        if (scope == 0 || scope >= parents.size())
            return -1;
        scope = parents[scope];
    }
    return -1;
}

void ReportUndefinedName(AsmState& state, SymbolRecord& record)
{
    // The flag limits the message to one per record, while the statement is ended on each call.
    if (!record.Has(kSymbolUndefinedReported)) {
        record.flags |= kSymbolUndefinedReported;
        ReportErrorTextNoUnwind(state, "\"" + std::string(record.Name()) + "\" is Undefine !!!");
    }
    EndStatement(state, Undef_Symbol);
}

void StoreDefinitionPosition(AsmState& state, SymbolRecord& record)
{
    const CodeRecord& position = state.currentPosition;
    // The limits are those of 12 bits for the file and 20 bits for the line. A position beyond
    // them leaves the earlier definition unchanged.
    if (position.file <= 4095 && position.line <= 0xFFFFF)
        record.definition = position.Packed();
    // Where in the module's order of words the name was defined, for the link.
    if (state.code.keepsEmissionOrder)
        state.link.emission.definitions[state.syntax.symbols.OffsetOf(&record)] =
            state.code.OrdinalAt(state.code.programCounter);
}

void DefineAtProgramCounter(AsmState& state, SymbolRecord& record, uint8_t kind)
{
    DefineWithValue(state, record, kind, state.code.programCounter);
}

void DefineWithValue(AsmState& state, SymbolRecord& record, uint8_t kind, uint32_t value)
{
    record.kind = kind;
    record.value = value;
    StoreDefinitionPosition(state, record);
}

// Follows link offsets; offset 0 ends the list, as the pool never places a record there.
SymbolRecord* FindInListByName(const AsmState& state, uint32_t first, std::string_view name)
{
    for (SymbolRecord* record = state.syntax.symbols.At(first); record; record = state.syntax.symbols.At(record->link))
        if (platform::EqualsNoCase(record->Name(), name))
            return record;
    return nullptr;
}

SymbolRecord* FindInListByPosition(const AsmState& state, uint32_t first, uint32_t packedPosition)
{
    for (SymbolRecord* record = state.syntax.symbols.At(first); record; record = state.syntax.symbols.At(record->link))
        if (record->definition == packedPosition)
            return record;
    return nullptr;
}

// A record has one link field, so it can be in only one list at a time. It must not be in this one
// already: clearing its link would cut off the records behind it and then chain it to itself.
void AppendToList(AsmState& state, uint32_t& first, SymbolRecord& record)
{
    const SymbolTable& symbols = state.syntax.symbols;
    record.link = 0;
    uint32_t* slot = &first;
    while (*slot)
        slot = &symbols.At(*slot)->link;
    *slot = symbols.OffsetOf(&record);
}

} // namespace assembler
