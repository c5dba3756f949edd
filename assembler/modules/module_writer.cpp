#include "module_bytes.h"
#include "module_symbols.h"
#include "module_types.h"
#include "word_stretches.h"

#include "assembler/asm_state.h"
#include "assembler/diagnostics.h"
#include "assembler/directives.h"
#include "assembler/macro_layer.h"
#include "assembler/message_log.h"
#include "assembler/module_files.h"
#include "assembler/procedures.h"
#include "assembler/reference_list.h"
#include "assembler/symbol_definitions.h"
#include "assembler/symbol_lookup.h"
#include "platform/atomic_file.h"

#include <algorithm>
#include <map>
#include <set>

namespace assembler {

namespace {

inline constexpr uint32_t kMaxRunWords = 0x10000;

// A name longer than a module file holds, and the statement that gives it.
struct LongName {
    std::string name;
    uint32_t position;
};

class ModuleWriter {
public:
    ModuleWriter(AsmState& state, const std::filesystem::path& path) : state_(state)
    {
        sourceFolder_ = path.parent_path().parent_path();
    }

    bool PathsFit() const { return pathsFit_; }
    const std::vector<LongName>& LongNames() const { return longNames_; }
    const std::string& Bytes() const { return out_.Bytes(); }

    void Header()
    {
        out_.U32(kModuleFormatVersion);
        out_.U32(state_.link.optimization);
    }

    void Sources(const ModuleCounters& start)
    {
        const LinkState& link = state_.link;
        out_.Section(kTagSourceFolder, 0);
        String(StoredPathForm(sourceFolder_.string(), link.projectFolder));
        const int files = state_.sourceFiles.Count();
        out_.Section(kTagFiles, static_cast<uint32_t>(files));
        for (int i = 0; i < files; ++i)
            String(StoredPathForm(state_.sourceFiles.Path(i), sourceFolder_));
        out_.Section(kTagChip, 0);
        String(state_.code.chipName);
        const bool absolute = link.optimization == 0;
        out_.Section(link.firstModule ? kTagFirstModule : kTagLaterModule, 0);
        if (absolute && !link.firstModule)
            Counters(start);
        // The end counters tell the link, in either mode, how far the
        // module's program reaches.
        Counters(CurrentModuleCounters(state_));
        out_.Section(kTagResources, static_cast<uint32_t>(state_.chip.resources.size()));
        for (const ProgramResource& resource : state_.chip.resources) {
            String(StoredPathForm(resource.name, sourceFolder_));
            out_.U32(resource.position);
        }
        out_.Section(kTagRamTop, link.ramTop);
    }

    // Where the link places an optimized module's ORG stretches and .ALIGN
    // words, ahead of every section that holds module addresses: tag 20,
    // records {start, length, section, ORG address}; tag 24, records {first
    // aligned word, log2 of the alignment}.
    void Placement()
    {
        const std::vector<SegmentRange>& stretches = state_.segments.ranges[kOrgRanges];
        if (!stretches.empty()) {
            out_.Section(kTagOrgRanges, static_cast<uint32_t>(stretches.size()));
            for (const SegmentRange& stretch : stretches) {
                out_.U32(stretch.start);
                out_.U32(stretch.length);
                out_.U32(stretch.section);
                out_.U32(stretch.address);
            }
        }
        const std::vector<ModuleAlignment>& alignments = ModuleAlignments(state_);
        if (alignments.empty())
            return;
        out_.Section(kTagAlignments, static_cast<uint32_t>(alignments.size()));
        for (const ModuleAlignment& alignment : alignments) {
            out_.U32(alignment.programCounter);
            out_.U32(alignment.log2Alignment);
        }
    }

    // How the build placed its words, ahead of the code runs: tag 26, the
    // stretches in the order placed, {first address, length, flags} (an ORG
    // or .ALIGN behind the last word, a stretch without words); tag 27, the
    // words it placed over its own, {address, ordinal of the word placed
    // over it, code record, word, page word}.
    void WordOrder()
    {
        const EmissionOrder& order = state_.link.emission;
        std::vector<EmissionStretch> stretches = order.stretches;
        if (order.locationChanged)
            stretches.push_back({state_.code.programCounter, 0, kStretchAfterLocationChange});
        if (!stretches.empty()) {
            out_.Section(kTagEmissionOrder, static_cast<uint32_t>(stretches.size()));
            for (const EmissionStretch& stretch : stretches) {
                out_.U32(stretch.start);
                out_.U32(stretch.length);
                out_.U32(stretch.flags);
            }
        }
        if (order.replaced.empty())
            return;
        out_.Section(kTagReplacedWords, static_cast<uint32_t>(order.replaced.size()));
        for (const ReplacedModuleWord& replaced : order.replaced) {
            out_.U32(replaced.address);
            out_.U32(replaced.ordinal);
            out_.Raw(&replaced.record, sizeof(CodeRecord));
            out_.U16(replaced.word);
            out_.U16(replaced.pageWord);
        }
    }

    void PassedLists()
    {
        const uint8_t carriedTags[] = {kTagCarriedFirst, kTagCarriedSecond};
        for (int i = 0; i < 2; ++i) {
            const std::vector<ModuleValuePair>& list = state_.link.carriedLists[i];
            if (list.empty())
                continue;
            out_.Section(carriedTags[i], static_cast<uint32_t>(list.size()));
            for (const ModuleValuePair& pair : list) {
                out_.U32(pair.address);
                out_.U32(pair.value);
            }
        }
        const uint8_t rangeTags[] = {kTagCodeRanges, kTagRomRanges};
        for (int i = 0; i < 2; ++i) {
            const std::vector<SegmentRange>& list = state_.segments.ranges[i];
            if (list.empty())
                continue;
            out_.Section(rangeTags[i], static_cast<uint32_t>(list.size()));
            for (const SegmentRange& range : list) {
                out_.U32(range.start);
                out_.U32(range.length);
                out_.U32(range.section);
            }
        }
    }

    // Runs of the words the module's statements placed, and of no other
    // word. Below the code table's end each word goes with its code record,
    // or with the record its statement gives a word that keeps none (a DC
    // word past CODE SIZE), and its page word; above it, a run goes behind
    // the record of the statements that placed its words.
    void CodeRuns()
    {
        const std::vector<WordStretch> unrecorded = LastPlacedStretches(state_.code.unrecordedWords);
        TableRuns(unrecorded);
        for (const WordStretch& words : unrecorded) {
            for (uint32_t address = std::max(words.start, kCodeTableSize); address < words.end;) {
                const uint32_t count = std::min(words.end - address, kMaxRunWords);
                out_.Section(kTagCodeRun, count, address);
                out_.Raw(&words.record, sizeof(CodeRecord));
                out_.Raw(state_.memory.codeWords + address, size_t{count} * 2);
                address += count;
            }
        }
    }

    void ScopeTable()
    {
        const std::vector<uint8_t>& table = state_.link.scopeTable;
        out_.Section(kTagScopeTable, static_cast<uint32_t>(table.size()));
        out_.Raw(table.data(), table.size());
    }

    void Labels()
    {
        const auto labels = CollectSymbols(state_, [](const SymbolRecord& symbol) {
            const bool unplaced = symbol.IsUndefined() || symbol.kind == kKindExternProcedure;
            return IsLabelKind(symbol.kind) || (unplaced && symbol.Has(kSymbolDeclaredOnly));
        });
        for (SymbolRecord* symbol : labels) {
            const NodeHandle head = ReferencesOf(*symbol);
            const bool external = symbol->Has(kSymbolDeclaredOnly);
            // A relocatable label's list holds its value even while no
            // reference waits in it.
            const bool pending = head && (!external || HeadRecordInUse(state_, head));
            if (external && !pending)
                continue;
            symbol->flags |= kSymbolPositionsFollow;
            uint8_t flags = symbol->flags;
            flags = pending ? flags | kSymbolNotFinal : flags & ~kSymbolNotFinal;
            uint32_t value = symbol->value;
            if (pending)
                value = external ? 0xFFFFFFFF : HeadAt(state_, head)->owner;
            const uint8_t kind = IsLabelKind(symbol->kind) ? symbol->kind : ExternalKind(*symbol);
            out_.U16(symbol->scope);
            out_.U8(flags);
            out_.U8(kind);
            out_.U32(value);
            out_.U32(symbol->definition);
            SymbolName(*symbol);
            out_.U32(DefinitionOrdinal(*symbol));
            if (!pending)
                continue;
            PositionedReferences(head);
        }
    }

    // What refers to the module's own addresses ('$', the anonymous labels),
    // a list for each address, and the references kept for the linker.
    void AddressReferences()
    {
        std::map<uint32_t, std::vector<const ModuleAddressReference*>> byValue;
        for (const ModuleAddressReference& reference : state_.syntax.eval.moduleAddressReferences)
            byValue[reference.value].push_back(&reference);
        for (const auto& [value, references] : byValue) {
            out_.Section(kTagReferencesWithValue, static_cast<uint32_t>(references.size()), value);
            for (const ModuleAddressReference* reference : references) {
                out_.U32(reference->address);
                out_.U32(reference->descriptor);
                out_.U32(reference->ordinal);
            }
            out_.U32(0);
            out_.U32(0);
        }
        const std::vector<RelocationPair>& kept = state_.syntax.fixups.relocations;
        if (kept.empty())
            return;
        out_.Section(kTagReferencesNoValue, static_cast<uint32_t>(kept.size()));
        for (const RelocationPair& pair : kept) {
            out_.U32(pair.address);
            out_.U32(pair.descriptor);
            out_.U32(pair.ordinal);
        }
        out_.U32(0);
        out_.U32(0);
    }

    // Tag 23: the play operands of each resource, which the link patches once
    // it has placed the voices of the whole project; the module's resource
    // number (0-based, in the order of tag 4) in the header's address word.
    void PlayReferences()
    {
        const std::vector<ProgramResource>& resources = state_.chip.resources;
        for (size_t i = 0; i < resources.size(); ++i) {
            uint32_t count = 0;
            WalkReferences(state_, resources[i].references, [&count](FixupRecord&) { ++count; }, false);
            if (count == 0)
                continue;
            out_.Section(kTagPlayReferences, count, static_cast<uint32_t>(i));
            PositionedReferences(resources[i].references);
        }
    }

    // Tag 16: each type, its member table behind it unless another module defines it.
    void Types()
    {
        const TypeTable& types = state_.syntax.types;
        if (types.Count() == 0)
            return;
        out_.Section(kTagTypes, static_cast<uint32_t>(types.Count()));
        for (size_t n = 0; n < types.Count(); ++n) {
            const TypeRecord& type = *types.GetAt(n);
            out_.U16(0);
            out_.U8(type.flags);
            out_.U8(0); // a type is no symbol: no kind
            out_.U32(type.definition);
            Name(type.name, type.definition);
            if (type.flags & kSymbolDeclaredOnly)
                continue;
            std::string table;
            pathsFit_ = MemberTableBytes(type, table) && pathsFit_;
            out_.U32(static_cast<uint32_t>(table.size()));
            out_.Raw(table.data(), table.size());
        }
    }

    void SymbolLists()
    {
        TypedVariables();
        const TypeTable& types = state_.syntax.types;
        const SymbolTable& symbols = state_.syntax.symbols;
        // A PUBLIC equate that no variable address holds goes as the equate.
        std::set<const SymbolRecord*> publicEquates;
        for (const PublicName& entry : state_.build.publicNames)
            if (entry.symbol && entry.symbol->kind == kKindConstant)
                publicEquates.insert(entry.symbol);
        SymbolList(kTagDataVariables, [&](const SymbolRecord& symbol) {
            if (publicEquates.contains(&symbol))
                return true;
            return IsDataVariableKind(symbol.kind) && !types.VariableTypeOf(symbols.OffsetOf(&symbol))
                   && !(symbol.Has(kSymbolDeclaredOnly) && !symbol.Has(kSymbolReferenced));
        });
        SymbolList(kTagChipIoNames, [](const SymbolRecord& symbol) {
            return (symbol.kind == kKindIoRegister || symbol.kind == kKindIoBit) && symbol.Has(kSymbolReferenced);
        });
        SymbolList(kTagProgramRegisters, [](const SymbolRecord& symbol) { return IsProgramRegisterKind(symbol.kind); });
    }

    // The procedures the module defines or declares external, for the
    // link to hold their parameters together and to find the calls of one
    // nothing defines; the CALLs of an external one go to the link as the
    // references of an external code label.
    void Procedures()
    {
        const std::vector<ProcedureRecord>& procedures = state_.procedures.procedures;
        if (procedures.empty())
            return;
        out_.Section(kTagProcedures, static_cast<uint32_t>(procedures.size()));
        for (const ProcedureRecord& procedure : procedures) {
            SymbolRecordForm(*state_.syntax.symbols.At(procedure.symbol));
            out_.U32(procedure.end);
            out_.U32(procedure.localNeed);
            out_.U32(procedure.firstCall);
            out_.U32(static_cast<uint32_t>(procedure.parameters.size()));
            for (const FormalParameter& parameter : procedure.parameters) {
                out_.U8(parameter.mode);
                out_.U8(parameter.typeCode);
                out_.U8(parameter.hasDefault ? 1 : 0);
                out_.U8(0);
                out_.U32(parameter.defaultValue);
            }
        }
    }

    void SimulationCommands()
    {
        const std::vector<SimulationCommand>& commands = state_.segments.simulationCommands;
        if (commands.empty())
            return;
        out_.Section(kTagSimulationCommands, static_cast<uint32_t>(commands.size()));
        for (const SimulationCommand& command : commands) {
            out_.U32(command.address);
            out_.U32(command.code);
            String(command.name);
            String({});
            String({});
        }
    }

    void End() { out_.Section(kTagEnd, ModuleChecksum(out_.Bytes())); }

private:
    void String(std::string_view text) { pathsFit_ = out_.String(text) && pathsFit_; }

    void Name(std::string_view name, uint32_t position)
    {
        if (!out_.String(name))
            longNames_.push_back({std::string(name), position});
    }

    // A name too long is noted where it is given to the module file: a
    // public name at its PUBLIC statement, any other at its definition.
    void SymbolName(const SymbolRecord& symbol)
    {
        if (out_.String(symbol.Name()))
            return;
        const std::vector<PublicName>& publicNames = state_.build.publicNames;
        const auto entry = std::ranges::find(publicNames, &symbol, &PublicName::symbol);
        longNames_.push_back({symbol.Name(), entry != publicNames.end() ? entry->position : symbol.definition});
    }

    // An external name goes out as the label the link must find: a data
    // label for a variable, else a code label.
    uint8_t ExternalKind(const SymbolRecord& symbol) const
    {
        const ExternName* declared = FindExternName(state_, symbol);
        return declared && declared->form == ExternForm::Variable ? uint8_t{kKindDataAddress}
                                                                  : uint8_t{kKindCodeLabel};
    }

    void Counters(const ModuleCounters& counters)
    {
        for (uint32_t word : {counters.programCounter, counters.romTop, counters.programTop, counters.linkEnd,
                              counters.ramTop})
            out_.U32(word);
    }

    // Reference items, each followed by its source position and the ordinal
    // of the word it patches, and the end item.
    void PositionedReferences(NodeHandle head)
    {
        WalkReferences(state_, head, [this](FixupRecord& record) {
            out_.U32(record.address);
            out_.U32(record.kindAndListing);
            out_.U32(record.line);
            out_.U16(record.file);
            out_.U16(0);
            out_.U32(record.ordinal);
        }, false);
        out_.U32(0);
        out_.U32(0);
    }

    // The runs below the code table's end: words with a code record, and
    // words of the stretches that keep none.
    void TableRuns(const std::vector<WordStretch>& unrecorded)
    {
        const CodeRecord* records = state_.memory.codeRecords;
        auto stretch = unrecorded.begin();
        // The record a word goes with; none for a word not placed.
        const auto placed = [&](uint32_t address) -> const CodeRecord* {
            if (!records[address].IsEmpty())
                return records + address;
            while (stretch != unrecorded.end() && stretch->end <= address)
                ++stretch;
            return stretch != unrecorded.end() && stretch->start <= address ? &stretch->record : nullptr;
        };
        const uint32_t tableEnd = std::min(state_.code.romTop, kCodeTableSize);
        // The records of a run that holds a word without its own, once it meets one.
        std::vector<CodeRecord> composed;
        for (uint32_t address = 0; address < tableEnd;) {
            if (!placed(address)) {
                // On to the next word with a record, or the next stretch.
                const uint32_t next = stretch != unrecorded.end() ? std::min(stretch->start, tableEnd) : tableEnd;
                do
                    ++address;
                while (address < next && records[address].IsEmpty());
                continue;
            }
            uint32_t end = address;
            bool composing = false;
            for (; end < tableEnd && end - address < kMaxRunWords; ++end) {
                const CodeRecord* record = placed(end);
                if (!record)
                    break;
                if (!composing && record != records + end) {
                    composing = true;
                    composed.assign(records + address, records + end);
                }
                if (composing)
                    composed.push_back(*record);
            }
            TableRun(address, end - address, composing ? composed.data() : records + address);
            address = end;
        }
    }

    void TableRun(uint32_t address, uint32_t count, const CodeRecord* records)
    {
        out_.Section(kTagCodeRun, count, address);
        out_.Raw(state_.memory.codeWords + address, size_t{count} * 2);
        out_.Raw(records, size_t{count} * sizeof(CodeRecord));
        out_.Raw(state_.memory.pageWords + address, size_t{count} * 2);
    }

    void SymbolRecordForm(const SymbolRecord& symbol)
    {
        out_.U16(symbol.scope);
        out_.U8(symbol.flags);
        out_.U8(symbol.kind);
        out_.U32(symbol.value);
        out_.U32(symbol.definition);
        SymbolName(symbol);
        out_.U32(DefinitionOrdinal(symbol));
    }

    // How many words the module had placed when it defined the name.
    uint32_t DefinitionOrdinal(const SymbolRecord& symbol) const
    {
        const auto& definitions = state_.link.emission.definitions;
        const auto found = definitions.find(state_.syntax.symbols.OffsetOf(&symbol));
        return found == definitions.end() ? 0 : found->second;
    }

    // Tag 12: the typed variables, each behind its type word {type code, array length}.
    void TypedVariables()
    {
        const TypeTable& types = state_.syntax.types;
        const SymbolTable& symbols = state_.syntax.symbols;
        const auto typed = CollectSymbols(
            state_, [&](const SymbolRecord& symbol) { return types.VariableTypeOf(symbols.OffsetOf(&symbol)).has_value(); });
        if (typed.empty())
            return;
        out_.Section(kTagProcedureVariables, static_cast<uint32_t>(typed.size()));
        for (const SymbolRecord* symbol : typed) {
            const VariableType type = *types.VariableTypeOf(symbols.OffsetOf(symbol));
            out_.U16(type.typeCode);
            out_.U16(type.arrayLength);
            SymbolRecordForm(*symbol);
        }
    }

    void SymbolList(uint8_t tag, const std::function<bool(const SymbolRecord&)>& keep)
    {
        const auto symbols = CollectSymbols(state_, keep);
        if (symbols.empty())
            return;
        out_.Section(tag, static_cast<uint32_t>(symbols.size()));
        for (const SymbolRecord* symbol : symbols)
            SymbolRecordForm(*symbol);
    }

    AsmState& state_;
    std::filesystem::path sourceFolder_;
    module_bytes::Writer out_;
    bool pathsFit_ = true;
    std::vector<LongName> longNames_;
};

// The module's bytes in place of its file, with the time given (else that of the writing).
bool CommitModuleFile(const std::filesystem::path& path, std::string_view bytes,
                      std::optional<std::filesystem::file_time_type> time)
{
    platform::AtomicFileWriter file(path, platform::Durability::kUnsynced);
    if (time)
        file.SetModifiedTime(*time);
    return file.Write(bytes) && file.Commit();
}

} // namespace

std::optional<std::filesystem::file_time_type> ModuleReadsBegin(const std::filesystem::path& path)
{
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    return platform::NewFileTime(path.parent_path());
}

bool WriteObjectFile(AsmState& state, const std::filesystem::path& path, const ModuleCounters& startCounters,
                     std::optional<std::filesystem::file_time_type> readsBegan)
{
    ReportUnusedSymbols(state);
    ModuleWriter writer(state, path);
    writer.Header();
    writer.Sources(startCounters);
    writer.Placement();
    writer.WordOrder();
    writer.PassedLists();
    writer.CodeRuns();
    writer.ScopeTable();
    writer.Labels();
    writer.AddressReferences();
    writer.PlayReferences();
    writer.Types();
    writer.SymbolLists();
    writer.Procedures();
    writer.SimulationCommands();
    writer.End();
    // A single source takes names of any length; a module file holds them
    // with a one-byte length.
    for (const LongName& name : writer.LongNames())
        ReportErrorTextAt(state,
                          FormatText("the name \"%s\" has %d characters: a module file holds names of at most %d.",
                                     {name.name, name.name.size(), module_bytes::kMaxStringLength}),
                          name.position);
    if (!writer.LongNames().empty())
        return false;
    // No reader takes a larger module: the build would only be refused later.
    if (writer.Bytes().size() > kMaxModuleFileBytes) {
        AsmErrorPrintf(state, "the module file \"%s\" would hold %d bytes: a module file holds at most %d.",
                       {path.string(), writer.Bytes().size(), kMaxModuleFileBytes});
        return false;
    }
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    // A path longer than a module file can hold is refused like a failed write.
    // A module file is an intermediate: the out-of-date check builds a missing
    // one again and the reader refuses a cut one, so it need not wait for the disk.
    if (!writer.PathsFit() || !CommitModuleFile(path, writer.Bytes(), readsBegan)) {
        AsmErrorPrintf(state, "error A0006: failed to  open output file \"%s\".", {path.string()});
        return false;
    }
    return true;
}

} // namespace assembler
