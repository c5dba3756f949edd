#include "module_bytes.h"
#include "module_counter_block.h"
#include "module_emission.h"
#include "module_placement.h"
#include "module_seal.h"
#include "module_symbols.h"
#include "module_types.h"

#include "assembler/asm_state.h"
#include "assembler/chip_config.h"
#include "assembler/code_image.h"
#include "assembler/diagnostics.h"
#include "assembler/field_kinds.h"
#include "assembler/linked_replacements.h"
#include "assembler/message_log.h"
#include "assembler/module_files.h"
#include "assembler/procedures.h"
#include "assembler/symbol_definitions.h"
#include "assembler/symbol_lookup.h"
#include "assembler/symbol_services.h"
#include "platform/file_status.h"
#include "platform/no_case.h"
#include "platform/regular_file.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace assembler {

namespace {

inline constexpr uint32_t kNoFile = 0xFFFFFFFF;
// A reference item {address, descriptor, ordinal}, and one with its source
// position {line, file, 0} before the ordinal.
inline constexpr uint64_t kAddressReferenceBytes = 12;
inline constexpr uint64_t kPositionedReferenceBytes = 20;

// The kinds a module's names never resolve against.
bool SkippedByLinker(uint8_t kind)
{
    switch (kind) {
    case 14: case 42: case 44: case 46: case 49: case 50: case 51: case 87: case 88: case 90:
    case 92: case 93: case 94: case 95: case 96: case 97: case 99: case 101: return true;
    default: return false;
    }
}

// A variable or a PUBLIC equate of another module, which `Extern TYPE` names.
bool IsImportedValueKind(uint8_t kind) { return kind == kKindDataLabel || kind == kKindConstant; }

// What a reference to it takes: a variable's address, not its element
// count; an equate's whole value.
uint32_t ImportedValue(uint8_t kind, uint32_t value) { return kind == kKindDataLabel ? value & 0xFFFF : value; }

using module_bytes::SectionHeader;

// The file ends with its end section, whose checksum is that of every byte
// before it: nothing was lost, repeated or changed since the module's build.
bool Sealed(std::string_view bytes)
{
    if (bytes.size() < 8 + kEndSectionBytes)
        return false;
    const size_t end = bytes.size() - kEndSectionBytes;
    return SealsModule(bytes.substr(end), ModuleChecksum(bytes.substr(0, end)));
}

// The kinds the writer puts in a symbol list or the procedure section: a
// record of any other kind is damage (an undefined name's value would be
// taken for the list of its references).
bool WrittenKind(uint8_t tag, uint8_t kind)
{
    switch (tag) {
    case kTagProcedureVariables: return IsDataVariableKind(kind);
    case kTagDataVariables: return IsDataVariableKind(kind) || kind == kKindConstant;
    case kTagChipIoNames: return kind == kKindIoRegister || kind == kKindIoBit;
    case kTagProgramRegisters: return IsProgramRegisterKind(kind);
    // A procedure, or one declared external, as the notes on unused names leave it.
    case kTagProcedures:
        return kind == kKindProcedure || kind == kKindExternProcedure || kind == kKindBypassed || kind == kKindUnused;
    default: return false;
    }
}

// What a call reaches: a name declared `Extern PROC` may be defined as nothing else.
bool IsCallableKind(uint8_t kind) { return kind == kKindProcedure || kind == kKindCodeLabel; }

// A label or symbol record: its prefix stands in a section header's place.
struct NameRecord {
    uint16_t scope = 0;
    uint8_t flags = 0;
    uint8_t kind = 0;
    uint32_t value = 0;
    uint32_t definition = 0;
    std::string name;
    uint32_t ordinal = 0; // of the definition in the module's order of words
};

// Patches made meanwhile take a value that became known at `time`.
class PatchTime {
public:
    PatchTime(LinkState& link, uint64_t time) : link_(link) { link_.patchTime = time; }
    ~PatchTime() { link_.patchTime = kLinkEnd; }
    PatchTime(const PatchTime&) = delete;
    PatchTime& operator=(const PatchTime&) = delete;

private:
    LinkState& link_;
};

class ModuleReader {
public:
    ModuleReader(AsmState& state, std::string_view bytes, std::string path)
        : state_(state), link_(state.link), bytes_(bytes), in_(bytes), path_(std::move(path))
    {}

    bool Read()
    {
        if (!AcceptModuleBytes(state_, bytes_, path_))
            return false;
        in_.Skip(8);
        ++link_.moduleNumber;
        link_.loadBase = link_.optimization ? link_.linkEnd : 0;
        placedEnd_ = link_.linkEnd;
        ordinalBase_ = link_.wordsPlaced;
        scopeFill_ = link_.scopeTable.size();
        for (;;) {
            SectionHeader header;
            if (!in_.Section(header))
                return Damaged();
            // A file that ends before its end section, or goes on behind it, is damaged.
            if (header.tag == kTagEnd) {
                if (!in_.AtEnd())
                    return Damaged();
                break;
            }
            if (!Section(header))
                return false;
        }
        // The next module begins where this one's program counter ended.
        if (!end_)
            return Damaged();
        ReportOverwrites();
        link_.linkEnd = Place(end_->programCounter);
        link_.wordsPlaced += emission_.Placed();
        return true;
    }

private:
    bool Damaged() { return RefuseDamagedModule(state_, path_); }

    bool Section(const SectionHeader& header)
    {
        switch (header.tag) {
        case kTagFiles: return Files(header.count);
        case kTagChip: return Chip();
        case kTagFirstModule: return ModuleOrder(true);
        case kTagLaterModule: return ModuleOrder(false);
        case kTagResources: return Resources(header.count);
        case kTagSourceFolder: return SourceFolder();
        case kTagCodeRun: return CodeRun(header.address, header.count);
        case kTagScopeTable: return ScopeTable(header.count);
        case kTagReferencesWithValue: return AddressReferences(header.address, header.count);
        case kTagReferencesNoValue: return AddressReferences(std::nullopt, header.count);
        case kTagRamTop: link_.ramTop = std::max(link_.ramTop, header.count); return true;
        case kTagProcedures: return Procedures(header.count);
        case kTagDataVariables:
        case kTagChipIoNames:
        case kTagProgramRegisters: return SymbolList(header.tag, header.count);
        case kTagTypes: return Types(header.count);
        case kTagProcedureVariables: return TypedVariables(header.count);
        case kTagCarriedFirst: return Carried(link_.carriedLists[0], header.count);
        case kTagCarriedSecond: return Carried(link_.carriedLists[1], header.count);
        case kTagCodeRanges: return Ranges(state_.segments.ranges[kCodeRanges], header.count);
        case kTagRomRanges: return Ranges(state_.segments.ranges[kRomRanges], header.count);
        case kTagOrgRanges: return OrgStretches(header.count);
        case kTagAlignments: return Alignments(header.count);
        case kTagEmissionOrder: return Stretches(header.count);
        case kTagReplacedWords: return ReplacedWords(header.count);
        case kTagSimulationCommands: return SimulationCommands(header.count);
        case kTagPlayReferences: return PlayReferences(header.address, header.count);
        case kKindRelocatableCode:
        case kKindRelocatableData:
        case kKindCodeLabel:
        case kKindDataAddress: return Label(header);
        default: return Damaged();
        }
    }

    bool Files(uint32_t count)
    {
        if (!in_.Has(count, 1))
            return Damaged();
        fileMap_.assign(count, kNoFile);
        for (uint32_t i = 0; i < count; ++i) {
            std::string stored;
            if (!in_.String(stored))
                return Damaged();
            if (!stored.empty())
                fileMap_[i] = static_cast<uint32_t>(
                    state_.sourceFiles.Add(ExpandStoredPath(stored, link_.moduleSourceFolder)));
        }
        return true;
    }

    bool Chip()
    {
        std::string chip;
        if (!in_.String(chip))
            return Damaged();
        const std::string& expected = link_.linkMode ? link_.linkChipName : state_.code.chipName;
        if (platform::EqualsNoCase(chip, expected))
            return true;
        AsmErrorPrintf(state_, "Chip is different : %s -> %s", {expected, chip});
        return false;
    }

    // Section 2 or 3, valid only at the module's place in the LINK list: the
    // end counters tell where the module ends and which of its words are
    // program. An absolute module's counters are the image's own: a later
    // one was assembled where the module before it ended, and fits behind
    // no other (a module file put in the place of the one judged current).
    bool ModuleOrder(bool first)
    {
        if (first != link_.firstModule || end_)
            return Damaged();
        std::optional<ModuleCounters> start;
        if (!first && link_.optimization == 0 && !ReadCounterBlock(in_, start.emplace()))
            return Damaged();
        ModuleCounters end;
        if (!ReadCounterBlock(in_, end) || !BeginsWhereModuleBeforeEnded(start, link_.endBefore))
            return Damaged();
        if (link_.optimization == 0)
            link_.sizes.ModuleProgramTop(end.programTop);
        link_.endBefore = end;
        end_ = end;
        return true;
    }

    // Tags 20 and 24: where the link places the module's ORG stretches and
    // aligned words; they come before any module address is placed.
    bool OrgStretches(uint32_t count)
    {
        if (placement_.Fixed() || !in_.Has(count, 16))
            return Damaged();
        for (uint32_t i = 0; i < count; ++i) {
            SegmentRange stretch;
            in_.U32(stretch.start);
            in_.U32(stretch.length);
            in_.U32(stretch.section);
            in_.U32(stretch.address);
            if (!placement_.AddStretch(stretch.start, stretch.address))
                return Damaged();
        }
        return true;
    }

    bool Alignments(uint32_t count)
    {
        if (placement_.Fixed() || !in_.Has(count, 8))
            return Damaged();
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t first = 0;
            uint32_t log2Alignment = 0;
            in_.U32(first);
            in_.U32(log2Alignment);
            if (!placement_.AddAlignment(first, log2Alignment))
                return Damaged();
        }
        return true;
    }

    // Tags 26 and 27: how the build placed the module's words, ahead of
    // its code runs.
    bool Stretches(uint32_t count)
    {
        if (codeRead_ || stretchesRead_ || !in_.Has(count, 12))
            return Damaged();
        stretchesRead_ = true;
        for (uint32_t i = 0; i < count; ++i) {
            EmissionStretch stretch;
            in_.U32(stretch.start);
            in_.U32(stretch.length);
            in_.U32(stretch.flags);
            if (!emission_.AddStretch(stretch))
                return Damaged();
        }
        return true;
    }

    bool ReplacedWords(uint32_t count)
    {
        if (codeRead_ || replacedRead_ || !in_.Has(count, 12 + sizeof(CodeRecord)))
            return Damaged();
        replacedRead_ = true;
        for (uint32_t i = 0; i < count; ++i) {
            ReplacedModuleWord replaced;
            in_.U32(replaced.address);
            in_.U32(replaced.ordinal);
            in_.Raw(&replaced.record, sizeof(CodeRecord));
            in_.U16(replaced.word);
            in_.U16(replaced.pageWord);
            if (replaced.address >= kCodeTableSize || !AsBuildRecord(replaced.record))
                return Damaged();
            emission_.AddReplaced(replaced);
        }
        return true;
    }

    // A code record of the module as one of the build: its file and scope.
    bool AsBuildRecord(CodeRecord& record)
    {
        if (record.line == 0)
            return true;
        if (!Translate(record))
            return false;
        record.scope = static_cast<uint8_t>(record.scope + scopeFill_);
        return true;
    }

    const ModulePlacement& Placement()
    {
        if (!placement_.Fixed())
            placement_.Fix(link_.loadBase);
        return placement_;
    }
    // The image address of one of the module's addresses.
    uint32_t Place(uint32_t address) { return Placement().Place(address); }

    bool Resources(uint32_t count)
    {
        if (!in_.Has(count, 5))
            return Damaged();
        for (uint32_t i = 0; i < count; ++i) {
            std::string stored;
            uint32_t position = 0;
            if (!in_.String(stored) || !in_.U32(position) || !TranslatePacked(position))
                return Damaged();
            // A voice that several modules play is placed once, whatever
            // folder each module names it from ("HELLO.WAV", ".\HELLO.WAV",
            // "..\HELLO.WAV" from a subfolder).
            const std::string path =
                std::filesystem::path(ExpandStoredPath(stored, link_.moduleSourceFolder)).lexically_normal().string();
            std::optional<size_t> index = FindResourceByName(state_, path);
            if (!index) {
                AddProgramResource(state_, path, position);
                index = state_.chip.resources.size() - 1;
            }
            resourceMap_.push_back(*index);
        }
        return true;
    }

    // Tag 23: the play operands of the module's resource `resource`; they
    // wait with the build's resource for its start address.
    bool PlayReferences(uint32_t resource, uint32_t count)
    {
        std::vector<FixupRecord> items;
        if (resource >= resourceMap_.size() || !in_.Has(count, kPositionedReferenceBytes) || !References(true, items)
            || items.size() != count)
            return Damaged();
        uint32_t& references = state_.chip.resources[resourceMap_[resource]].references;
        for (const FixupRecord& item : items)
            references = AppendReference(state_, references, [&item](FixupRecord& record) { record = item; });
        return true;
    }

    bool SourceFolder()
    {
        std::string stored;
        if (!in_.String(stored))
            return Damaged();
        link_.moduleSourceFolder = ExpandStoredPath(stored, link_.projectFolder);
        return true;
    }

    // A file index of the module as one of the build; false when the module has no such file.
    bool Translate(CodeRecord& record)
    {
        if (record.file >= fileMap_.size())
            return false;
        if (fileMap_[record.file] == kNoFile) {
            record.line = kNoLine;
            record.file = 0;
        } else {
            record.file = static_cast<uint16_t>(fileMap_[record.file]);
        }
        return true;
    }

    bool TranslatePacked(uint32_t& packed)
    {
        if (packed == 0)
            return true;
        CodeRecord position;
        position.SetPacked(packed);
        if (!Translate(position))
            return false;
        packed = position.line == kNoLine ? 0 : position.Packed();
        return true;
    }

    bool OverRange(uint32_t target, uint32_t count, uint32_t limit)
    {
        const uint64_t end = uint64_t{target} + count;
        if (end <= limit)
            return false;
        const uint32_t exist = placedEnd_;
        const std::string text = FormatText("%s : code size over range, exist : %d, need : %d, free : %d ...",
                                            {path_, exist, static_cast<long long>(end - exist),
                                             static_cast<long long>(limit) - exist});
        state_.diag.savedPosition.Clear();
        PostErrorText(state_, text);
        state_.code.assemblyOk = false;
        return true;
    }

    // The bytes of a code run behind its header: below the code table's end
    // its words, their records and page words; above it the record of the
    // statements that placed its words, then the words.
    static uint64_t RunBodyBytes(uint32_t address, uint32_t count)
    {
        return address < kCodeTableSize ? uint64_t{count} * 12 : sizeof(CodeRecord) + uint64_t{count} * 2;
    }

    // A code run of the module, placed piece by piece where the module's
    // ORG stretches and aligned words go.
    bool CodeRun(uint32_t address, uint32_t count)
    {
        const bool withRecords = address < kCodeTableSize;
        if (!in_.Has(RunBodyBytes(address, count), 1) || !end_)
            return Damaged();
        CodeRecord placedBy;
        if (!withRecords && (!in_.Raw(&placedBy, sizeof placedBy) || !AsBuildRecord(placedBy)))
            return Damaged();
        const RunBytes run{in_.Position(), count};
        in_.Skip(size_t{count} * (withRecords ? 12 : 2));
        codeRead_ = true;
        if (withRecords)
            runs_.push_back({address, run});
        for (uint32_t done = 0; done < count;) {
            const uint32_t from = address + done;
            NoteStretchStart(from);
            const std::optional<uint32_t> next = Placement().NextStart(from);
            const uint32_t words = next ? std::min(count - done, *next - from) : count - done;
            const uint32_t target = Place(from);
            if (OverRange(target, words, withRecords ? kCodeTableSize : kCodeWordCount))
                return false;
            if (withRecords && !PlaceWithRecords(run, done, from, target, words))
                return false;
            if (!withRecords)
                PlaceWords(run, done, from, target, words, placedBy);
            placedEnd_ = target + words;
            link_.sizes.PlacedUpTo(placedEnd_);
            done += words;
        }
        return true;
    }

    // The link counts the words behind an ORG or .ALIGN where one source
    // places them.
    void NoteStretchStart(uint32_t from)
    {
        if (!link_.sizes.CountsLower())
            return;
        const ModulePlacement& placement = Placement();
        if (placement.OrgStretchAt(from))
            link_.sizes.PlacedAtOrg();
        else if (const std::optional<uint32_t> alignment = placement.AlignmentAt(from))
            link_.sizes.Aligned(Place(from - 1), *alignment);
    }

    // Where a code run's words, records and page words lie in the file.
    struct RunBytes {
        size_t at = 0;
        uint32_t count = 0;
        size_t Word(uint32_t i) const { return at + size_t{i} * 2; }
        size_t Record(uint32_t i) const { return at + size_t{count} * 2 + size_t{i} * sizeof(CodeRecord); }
        size_t PageWord(uint32_t i) const { return at + size_t{count} * (2 + sizeof(CodeRecord)) + size_t{i} * 2; }
    };

    // The record the module's file gives the word at a module address, as
    // one of the build: the statement that placed the word in the module's
    // build, whatever the link has placed over it since. Empty for an
    // address the module placed no word at.
    CodeRecord OwnRecord(uint32_t address)
    {
        for (const auto& [start, run] : runs_) {
            if (address < start || address - start >= run.count)
                continue;
            CodeRecord record;
            std::memcpy(&record, bytes_.data() + run.Record(address - start), sizeof(CodeRecord));
            if (record.line != 0 && !Translate(record))
                return {};
            return record;
        }
        return {};
    }

    // Words above the code table, with the record of the statements that
    // placed them.
    void PlaceWords(const RunBytes& run, uint32_t done, uint32_t from, uint32_t target, uint32_t words,
                    const CodeRecord& placedBy)
    {
        for (uint32_t i = 0; i < words; ++i)
            PlaceUnrecorded(from + i, target + i, bytes_.data() + run.Word(done + i), placedBy);
        for (uint32_t block = target & ~0xFFu; block < target + words; block += 256)
            MarkBlockUsed(state_, block);
    }

    // A word that one source places without keeping a record: a DC word at
    // or past CODE SIZE, any word past the code table. A data word meets the
    // overwrite check against a word that is not 0, a DC word none.
    void PlaceUnrecorded(uint32_t from, uint32_t at, const char* word, const CodeRecord& placedBy)
    {
        if (at >= state_.code.romSize) {
            if (!link_.sizes.PastLimit())
                ReportPastRom(placedBy, emission_.LastOrdinal(from));
        } else if (placedBy.mark == kMarkNone && LinkedWordOccupied(state_, at, placedBy))
            overwrites_.push_back({emission_.LastOrdinal(from), placedBy});
        std::memcpy(state_.memory.codeWords + at, word, 2);
    }

    // Words with their records: the records' files and scopes become the
    // build's; instruction words below the module's program top are program.
    bool PlaceWithRecords(const RunBytes& run, uint32_t done, uint32_t from, uint32_t target, uint32_t words)
    {
        const char* bytes = bytes_.data();
        state_.code.NoteRecordsBelow(target + words);
        for (uint32_t i = 0; i < words; ++i) {
            ReplacedModuleWord last;
            last.address = from + i;
            std::memcpy(&last.record, bytes + run.Record(done + i), sizeof(CodeRecord));
            std::memcpy(&last.word, bytes + run.Word(done + i), 2);
            std::memcpy(&last.pageWord, bytes + run.PageWord(done + i), 2);
            if (!AsBuildRecord(last.record))
                return Damaged();
            const uint32_t at = target + i;
            if (last.record.mark == kMarkData && at >= state_.code.codeSize) {
                PlaceUnrecorded(last.address, at, bytes + run.Word(done + i), last.record);
                continue;
            }
            const uint32_t ordinal = PlaceInOrder(at, last);
            if (from + i < end_->programTop && last.record.IsCode()) {
                const uint32_t codeSize = state_.code.codeSize;
                if (at >= codeSize && !link_.sizes.PastLimit())
                    ReportOverwritesBelow(ordinal); // one source met them first
                if (link_.sizes.ProgramWord(at, last.record.mark == kMarkLaterWord, codeSize, state_.code.assemblyOk))
                    ReportPastLimit(Over_Code, last.record);
                if (at >= codeSize)
                    continue;
            }
            if (at >= state_.code.romSize && !link_.sizes.PastLimit())
                ReportPastRom(last.record, ordinal);
        }
        return true;
    }

    // Every word that the module's build placed at a module address, as the
    // build placed them: the first over what the modules before it left
    // there, each later one over the one before it, the last the file's own.
    // A word placed over another meets the overwrite check, and the one it
    // replaced is kept for the references of its statement. An instruction
    // word past CODE SIZE is left out, as one source leaves it out of the
    // image and of the check (it fails the link anyway). Answers the ordinal
    // of the last.
    uint32_t PlaceInOrder(uint32_t at, const ReplacedModuleWord& last)
    {
        const std::span<const ReplacedModuleWord> replaced = emission_.ReplacedAt(last.address);
        uint32_t ordinal = emission_.FirstOrdinal(last.address);
        const bool pastCodeSize = at >= state_.code.codeSize;
        for (size_t i = 0;; ++i) {
            const ReplacedModuleWord& placed = i < replaced.size() ? replaced[i] : last;
            if (!(pastCodeSize && placed.record.IsCode()))
                PlaceWord(at, placed, ordinal);
            if (i == replaced.size())
                return ordinal;
            ordinal = placed.ordinal;
        }
    }

    void PlaceWord(uint32_t at, const ReplacedModuleWord& placed, uint32_t ordinal)
    {
        if (LinkedWordOccupied(state_, at, placed.record))
            overwrites_.push_back({ordinal, placed.record});
        if (!state_.memory.codeRecords[at].IsEmpty())
            KeepLinkedReplacement(state_, at, Now(ordinal));
        link_.WordOrdinal(at) = ordinalBase_ + ordinal;
        state_.memory.codeRecords[at] = placed.record;
        state_.memory.codeWords[at] = placed.word;
        state_.memory.pageWords[at] = placed.pageWord;
    }

    // The overwrite messages of the module's words in the order its build
    // placed them: once after each ORG or .ALIGN, as in one source, going on
    // from the module before it where the module begins with neither.
    void ReportOverwrites()
    {
        ReportOverwritesBelow(~uint64_t{0});
        overwrites_.clear();
    }

    // Those of the words placed before ordinal `end`; the next call goes on
    // from there.
    void ReportOverwritesBelow(uint64_t end)
    {
        OverwriteReports& reports = overwriteReports_;
        if (reports.reported == overwrites_.size() && end != ~uint64_t{0})
            return;
        if (reports.sorted != overwrites_.size()) {
            std::stable_sort(overwrites_.begin() + static_cast<std::ptrdiff_t>(reports.reported), overwrites_.end(),
                             [](const PlacedOver& a, const PlacedOver& b) { return a.ordinal < b.ordinal; });
            reports.sorted = overwrites_.size();
        }
        const auto reportBelow = [&](uint64_t limit) {
            for (; reports.reported < overwrites_.size() && overwrites_[reports.reported].ordinal < std::min(limit, end);
                 ++reports.reported)
                ReportLinkedOverwrite(state_, overwrites_[reports.reported].placed);
        };
        const std::vector<EmissionStretch>& stretches = emission_.Stretches();
        for (; reports.stretches < stretches.size() && reports.base < end; ++reports.stretches) {
            reportBelow(reports.base);
            if (stretches[reports.stretches].flags & kStretchAfterLocationChange)
                state_.code.overwriteReported = false;
            reports.base += stretches[reports.stretches].length;
            reportBelow(reports.base);
        }
        if (reports.stretches == stretches.size())
            reportBelow(~uint64_t{0});
    }

    // The first word past ROM SIZE, of ordinal `ordinal`, behind the
    // overwrites that one source met before it.
    void ReportPastRom(const CodeRecord& placedBy, uint32_t ordinal)
    {
        ReportOverwritesBelow(ordinal);
        link_.sizes.PassRomSize();
        ReportPastLimit(Over_Voice, placedBy);
    }

    // A0062 for the first instruction word past CODE SIZE, A0063 for the
    // first word past ROM SIZE, at the line of the statement that placed it,
    // when the link places it: as in one source, the link patches nothing and
    // checks no instruction word behind the error, which the summary tells
    // the size of.
    void ReportPastLimit(int errorIndex, const CodeRecord& placedBy)
    {
        CodeRecord position;
        if (placedBy.HasLine()) {
            position.line = placedBy.line;
            position.file = placedBy.file;
        }
        state_.code.sizeExceeded = true;
        ReportErrorAtPos(state_, errorIndex, position);
    }

    bool ScopeTable(uint32_t count)
    {
        std::vector<uint8_t>& table = link_.scopeTable;
        if (!in_.Has(count, 1) || table.size() + count > kScopeTableLimit)
            return Damaged();
        const size_t old = table.size();
        table.resize(old + count);
        in_.Raw(table.data() + old, count);
        for (size_t i = old; i < table.size(); ++i)
            table[i] = static_cast<uint8_t>(table[i] + old);
        return true;
    }

    // Reference items up to the item whose second word is 0, each with the
    // ordinal of the word it patches in the module's order of words.
    bool References(bool withPositions, std::vector<FixupRecord>& references)
    {
        for (;;) {
            FixupRecord record;
            if (!in_.U32(record.address) || !in_.U32(record.kindAndListing))
                return Damaged();
            if (record.kindAndListing == 0)
                return true;
            // A field the writer could not have placed there would lose the value.
            if (!DescriptorFitsWord(record.Descriptor()))
                return Damaged();
            CodeRecord position;
            if (withPositions) {
                uint16_t zero = 0;
                if (!in_.U32(position.line) || !in_.U16(position.file) || !in_.U16(zero))
                    return Damaged();
                if (position.line != 0 && !Translate(position))
                    return Damaged();
            } else {
                // An address reference carries no position: it is the
                // statement's that placed the word at its address.
                position = OwnRecord(record.address);
            }
            if (!in_.U32(record.ordinal))
                return Damaged();
            record.ordinal += ordinalBase_;
            record.address = Place(record.address);
            record.line = position.line;
            record.file = position.file;
            references.push_back(record);
        }
    }

    // The references to a module address (`$`, an anonymous label), known
    // where the module's words reach that address.
    bool AddressReferences(std::optional<uint32_t> address, uint32_t count)
    {
        if (!in_.Has(uint64_t{count} * kAddressReferenceBytes + 8, 1))
            return Damaged();
        AddressReferenceList list;
        if (address) {
            list.value = Place(*address);
            list.known = Now(emission_.OrdinalAt(*address));
        }
        if (!References(false, list.items) || list.items.size() != count)
            return Damaged();
        if (address && link_.optimization == 0) {
            Apply(list.items, list.value, kKindCodeLabel, list.known);
            return true;
        }
        link_.addressReferences.push_back(std::move(list));
        return true;
    }

    // A time of the module being read, in the order of the joined source.
    uint64_t Now(uint32_t ordinal) const { return LinkTime(link_.moduleNumber, ordinal); }
    // Before the module's first statement: a value another module defined.
    uint64_t BeforeModule() const { return Now(0); }

    // The value became known at `known`. `knownBefore`: it stood before the
    // referring statements, so their fields take it as a known operand (a
    // negative number too).
    void Apply(const std::vector<FixupRecord>& references, uint32_t value, uint8_t kind, uint64_t known,
               bool knownBefore = false)
    {
        if (!state_.code.assemblyOk)
            return;
        const PatchTime time(link_, known);
        FixupState& fixups = state_.syntax.fixups;
        fixups.patchKnownBefore = knownBefore;
        for (const FixupRecord& record : references) {
            fixups.patchValue = value;
            fixups.patchClass = kind;
            PatchReference(state_, record);
        }
        fixups.patchKnownBefore = false;
    }

    // The references wait in the symbol's list for its definition.
    void Queue(SymbolRecord& symbol, const std::vector<FixupRecord>& references)
    {
        NodeHandle head = ReferencesOf(symbol);
        for (const FixupRecord& kept : references)
            head = AppendReference(state_, head, [&kept](FixupRecord& record) { record = kept; });
        symbol.value = head;
        if (!symbol.IsUndefined())
            symbol.flags |= kSymbolNotFinal;
    }

    // The definition of a name that earlier modules wait for: their
    // references take the value as it stood at the record's place in this
    // module's order of words.
    void Define(SymbolRecord& symbol, uint8_t kind, const NameRecord& record)
    {
        const PatchTime time(link_, Now(record.ordinal));
        DefineSymbol(state_, symbol, kind, record.value);
    }

    bool NameRecordBody(NameRecord& record)
    {
        return in_.String(record.name) && in_.U32(record.ordinal) && TranslatePacked(record.definition);
    }

    bool ReadNameRecord(NameRecord& record)
    {
        return in_.U16(record.scope) && in_.U8(record.flags) && in_.U8(record.kind) && in_.U32(record.value)
               && in_.U32(record.definition) && NameRecordBody(record);
    }

    SymbolRecord* FindForLink(std::string_view name)
    {
        for (uint32_t offset : state_.syntax.symbols.Named(name)) {
            SymbolRecord* symbol = state_.syntax.symbols.At(offset);
            if (!SkippedByLinker(symbol->kind))
                return symbol;
        }
        return nullptr;
    }

    SymbolRecord* NewSymbol(const NameRecord& record)
    {
        SymbolRecord* symbol = state_.syntax.symbols.Create(record.name);
        if (!symbol) {
            ReportFatalNoUnwind(state_, Buffer_Over);
            return nullptr;
        }
        symbol->scope = record.scope;
        symbol->flags = record.flags & static_cast<uint8_t>(~(kSymbolNotFinal | kSymbolPositionsFollow));
        symbol->definition = record.definition;
        return symbol;
    }

    bool Label(const SectionHeader& header)
    {
        NameRecord record;
        record.scope = static_cast<uint16_t>(header.bytes[0] | header.bytes[1] << 8);
        record.flags = header.bytes[2];
        record.kind = header.tag;
        record.value = header.count;
        record.definition = header.address;
        if (!NameRecordBody(record))
            return Damaged();
        std::vector<FixupRecord> references;
        if ((record.flags & kSymbolNotFinal)
            && !References((record.flags & kSymbolPositionsFollow) != 0, references))
            return false;
        switch (record.kind) {
        case kKindRelocatableCode: return RelocatableLabel(record, Place(record.value), kKindLinkedCode, references);
        case kKindRelocatableData: return RelocatableLabel(record, record.value, kKindLinkedData, references);
        case kKindCodeLabel: return ResolveLabel(record, kKindCodeLabel, kKindRelocatableCode, references);
        default: return ResolveLabel(record, kKindDataAddress, kKindRelocatableData, references);
        }
    }

    bool RelocatableLabel(const NameRecord& record, uint32_t value, uint8_t kind,
                          const std::vector<FixupRecord>& references)
    {
        SymbolRecord* symbol = NewSymbol(record);
        if (!symbol)
            return false;
        symbol->kind = kind;
        symbol->value = value;
        symbol->scope = static_cast<uint16_t>(symbol->scope + scopeFill_);
        Apply(references, symbol->value, kind, Now(record.ordinal));
        return true;
    }

    bool ResolveLabel(NameRecord record, uint8_t kind, uint8_t relocatable,
                      const std::vector<FixupRecord>& references)
    {
        const bool external = record.flags & kSymbolDeclaredOnly;
        if ((record.flags & kSymbolNotFinal) && !external)
            record.value = Place(record.value);
        SymbolRecord* symbol = FindForLink(record.name);
        if (!symbol) {
            CheckDeclaredProcedure(record, kind, external ? "extern LABEL" : "public LABEL");
            symbol = NewSymbol(record);
            if (!symbol)
                return false;
            symbol->kind = kind;
            if (external) {
                symbol->value = 0;
                Queue(*symbol, references);
            } else {
                symbol->value = record.value;
                Apply(references, record.value, kind, Now(record.ordinal));
            }
            return true;
        }
        if (symbol->IsUndefined()) {
            symbol->flags |= record.flags & static_cast<uint8_t>(~(kSymbolNotFinal | kSymbolPositionsFollow));
            if (external) {
                symbol->kind = kind;
                Queue(*symbol, references);
            } else {
                symbol->flags &= static_cast<uint8_t>(~kSymbolDeclaredOnly);
                Define(*symbol, kind, record);
                Apply(references, record.value, kind, Now(record.ordinal));
            }
            symbol->definition = record.definition;
            return true;
        }
        // A variable or equate that another module declared EXTERN with a
        // type: its value stood before this module's statements.
        if (external && kind == kKindDataAddress && IsImportedValueKind(symbol->kind)) {
            Apply(references, ImportedValue(symbol->kind, symbol->value), symbol->kind, BeforeModule(), true);
            return true;
        }
        if (symbol->kind != kind && symbol->kind != relocatable) {
            ReportRedefinition(state_, LIB_Symbol, external ? "extern LABEL" : "public LABEL", record.name,
                               symbol->definition, record.definition);
            return true;
        }
        const bool symbolExternal = symbol->Has(kSymbolDeclaredOnly);
        if (external) {
            if (symbolExternal)
                Queue(*symbol, references);
            else
                Apply(references, symbol->value, symbol->kind, BeforeModule());
            return true;
        }
        if (!symbolExternal) {
            ReportRedefinition(state_, LIB_Symbol2, "LABEL", record.name, symbol->definition, record.definition);
            return true;
        }
        symbol->flags &= static_cast<uint8_t>(~kSymbolDeclaredOnly);
        Define(*symbol, kind, record);
        symbol->definition = record.definition;
        Apply(references, record.value, kind, Now(record.ordinal));
        return true;
    }

    static const char* ListWord(uint8_t tag, uint8_t kind)
    {
        if (tag == kTagChipIoNames)
            return kind == kKindIoBit ? "IO Bit" : "IO";
        return tag == kTagProgramRegisters ? "REG" : "public";
    }

    bool SymbolList(uint8_t tag, uint32_t count)
    {
        if (!in_.Has(count, 17))
            return Damaged();
        for (uint32_t i = 0; i < count; ++i) {
            NameRecord record;
            if (!ReadNameRecord(record) || !WrittenKind(tag, record.kind))
                return Damaged();
            if (!ListSymbol(record, ListWord(tag, record.kind)))
                return false;
        }
        return true;
    }

    // The references of another module's `Extern TYPE` name, still without its value.
    static bool WaitsForVariable(const SymbolRecord& symbol)
    {
        return symbol.kind == kKindDataAddress && symbol.Has(kSymbolDeclaredOnly);
    }

    // A record of a symbol list: a new symbol, the definition of an undefined
    // one, or a second definition that must agree in kind and value. None
    // when the pool is full.
    SymbolRecord* ListSymbol(const NameRecord& record, std::string_view word)
    {
        SymbolRecord* symbol = FindForLink(record.name);
        if (!symbol) {
            CheckDeclaredProcedure(record, record.kind, word);
            symbol = NewSymbol(record);
            if (!symbol)
                return nullptr;
            symbol->kind = record.kind;
            symbol->value = record.value;
        } else if (symbol->IsUndefined()) {
            Define(*symbol, record.kind, record);
            symbol->definition = record.definition;
        } else if (WaitsForVariable(*symbol) && IsImportedValueKind(record.kind)) {
            const PatchTime time(link_, Now(record.ordinal));
            ResolveReferenceList(state_, ReferencesOf(*symbol), record.kind, ImportedValue(record.kind, record.value));
            symbol->kind = record.kind;
            symbol->value = record.value;
            symbol->flags &= static_cast<uint8_t>(~(kSymbolDeclaredOnly | kSymbolNotFinal));
            symbol->definition = record.definition;
        } else if (symbol->kind != record.kind) {
            ReportRedefinition(state_, LIB_Symbol, word, record.name, symbol->definition, record.definition);
        } else if (symbol->value != record.value) {
            ReportRedefinition(state_, LIB_Symbol2, word, record.name, symbol->definition, record.definition);
        }
        return symbol;
    }

    // A module's type code as one of the build (its structures come in
    // behind those of the modules before it); none for an unknown code.
    std::optional<uint16_t> BuildTypeCode(uint16_t code) const
    {
        if (code < kFirstStructureCode)
            return code;
        const size_t n = code - kFirstStructureCode;
        return n < typeCodes_.size() ? std::optional<uint16_t>(typeCodes_[n]) : std::nullopt;
    }

    // Tag 16. A name already known (without case) shares its entry: a
    // declaration meets a definition, from either side; two definitions are
    // a redefinition.
    bool Types(uint32_t count)
    {
        TypeTable& types = state_.syntax.types;
        if (!in_.Has(count, 13) || types.Count() + count > 0xFFFF - kFirstStructureCode)
            return Damaged();
        std::vector<std::unique_ptr<TypeRecord>> read;
        for (uint32_t i = 0; i < count; ++i) {
            auto type = std::make_unique<TypeRecord>();
            uint16_t scope = 0;
            uint8_t kind = 0;
            uint32_t tableBytes = 0;
            if (!in_.U16(scope) || !in_.U8(type->flags) || !in_.U8(kind) || kind != 0
                || !in_.U32(type->definition) || !in_.String(type->name) || !TranslatePacked(type->definition))
                return Damaged();
            if (!(type->flags & kSymbolDeclaredOnly)) {
                const size_t at = in_.Position();
                if (!in_.U32(tableBytes) || !in_.Skip(tableBytes)
                    || !ReadMemberTable(bytes_.substr(at + 4, tableBytes), *type))
                    return Damaged();
            }
            const std::optional<uint16_t> known = types.CodeOfName(type->name);
            typeCodes_.push_back(known ? *known : types.Add(DeclaredType(*type)));
            read.push_back(std::move(type));
        }
        const size_t first = typeCodes_.size() - read.size();
        for (size_t i = 0; i < read.size(); ++i) {
            std::unique_ptr<TypeRecord>& type = read[i];
            const uint16_t code = typeCodes_[first + i];
            if (type->flags & kSymbolDeclaredOnly)
                continue;
            for (MemberRecord& member : type->members) {
                const std::optional<uint16_t> translated = BuildTypeCode(member.typeCode);
                if (!translated)
                    return Damaged();
                member.typeCode = *translated;
            }
            const TypeRecord& entry = *types.OfCode(code);
            if (!(entry.flags & kSymbolDeclaredOnly)) {
                ReportRedefinition(state_, LIB_Symbol2, "STRUCT", type->name, entry.definition, type->definition);
                continue;
            }
            types.Define(code, std::move(type));
        }
        return true;
    }

    // The entry a type takes before its definition is read: its name only.
    static std::unique_ptr<TypeRecord> DeclaredType(const TypeRecord& type)
    {
        auto declared = std::make_unique<TypeRecord>();
        declared->name = type.name;
        declared->flags = kSymbolDeclaredOnly;
        declared->definition = type.definition;
        return declared;
    }

    // Tag 12: typed variables, each behind its type word.
    bool TypedVariables(uint32_t count)
    {
        if (!in_.Has(count, 21))
            return Damaged();
        for (uint32_t i = 0; i < count; ++i) {
            uint16_t code = 0;
            uint16_t arrayLength = 0;
            NameRecord record;
            if (!in_.U16(code) || !in_.U16(arrayLength) || !ReadNameRecord(record)
                || !WrittenKind(kTagProcedureVariables, record.kind))
                return Damaged();
            const std::optional<uint16_t> typeCode = BuildTypeCode(code);
            if (!typeCode)
                return Damaged();
            SymbolRecord* symbol = ListSymbol(record, TypeCodeName(*typeCode));
            if (!symbol)
                return false;
            state_.syntax.types.SetVariableType(state_.syntax.symbols.OffsetOf(symbol), {*typeCode, arrayLength});
        }
        return true;
    }

    bool Procedures(uint32_t count)
    {
        if (!in_.Has(count, 33))
            return Damaged();
        for (uint32_t i = 0; i < count; ++i) {
            NameRecord record;
            uint32_t end = 0;
            uint32_t localNeed = 0;
            uint32_t firstCall = 0;
            uint32_t parameterCount = 0;
            if (!ReadNameRecord(record) || !WrittenKind(kTagProcedures, record.kind) || !in_.U32(end)
                || !in_.U32(localNeed) || !in_.U32(firstCall) || !TranslatePacked(firstCall)
                || !in_.U32(parameterCount) || !in_.Has(parameterCount, 8))
                return Damaged();
            std::vector<FormalParameter> parameters(parameterCount);
            for (FormalParameter& parameter : parameters) {
                uint8_t hasDefault = 0;
                uint8_t zero = 0;
                in_.U8(parameter.mode);
                in_.U8(parameter.typeCode);
                in_.U8(hasDefault);
                in_.U8(zero);
                in_.U32(parameter.defaultValue);
                parameter.hasDefault = hasDefault != 0;
            }
            if (record.kind != kKindProcedure) {
                Declaration({record.name, std::move(parameters), record.definition, firstCall});
                continue;
            }
            if (!Procedure(record, end, localNeed, std::move(parameters)))
                return false;
        }
        return true;
    }

    // The first declaration of an external procedure of this name, if any.
    ProcedureDeclaration* KnownDeclaration(std::string_view name)
    {
        const auto entry = link_.procedureDeclarationIndex.find(platform::ToUpperAscii(name));
        return entry == link_.procedureDeclarationIndex.end() ? nullptr
                                                              : &link_.procedureDeclarations[entry->second];
    }

    // A name that an earlier module declared `Extern PROC`, met as a kind
    // that no call reaches: A0235, as a CALL of it gives.
    void CheckDeclaredProcedure(const NameRecord& record, uint8_t kind, std::string_view word)
    {
        const ProcedureDeclaration* declared = KnownDeclaration(record.name);
        if (declared && !IsCallableKind(kind))
            ReportRedefinition(state_, LIB_Symbol, word, record.name, declared->declaration, record.definition);
    }

    // A procedure the module declares external: its name and references
    // came as an external code label. It must have the parameters of the
    // definition, or else of the first declaration; the link keeps the first
    // declaration of each name and the first call statement of any.
    void Declaration(ProcedureDeclaration declaration)
    {
        SymbolRecord* symbol = FindForLink(declaration.name);
        if (symbol && !IsCallableKind(symbol->kind)) {
            ReportRedefinition(state_, LIB_Symbol, "extern PROC", declaration.name, symbol->definition,
                               declaration.declaration);
            return;
        }
        const ProcedureRecord* defined =
            symbol && symbol->kind == kKindProcedure ? FindProcedure(state_, *symbol) : nullptr;
        ProcedureDeclaration* known = KnownDeclaration(declaration.name);
        if (defined)
            CompareProcedureParameters(state_, {symbol->Name(), defined->parameters, symbol->definition},
                                       declaration);
        else if (known)
            CompareProcedureParameters(state_, *known, declaration);
        if (!known) {
            link_.procedureDeclarationIndex.emplace(platform::ToUpperAscii(declaration.name),
                                                    link_.procedureDeclarations.size());
            link_.procedureDeclarations.push_back(std::move(declaration));
        } else if (known->firstCall == 0) {
            known->firstCall = declaration.firstCall;
        }
    }

    bool Procedure(NameRecord record, uint32_t end, uint32_t localNeed, std::vector<FormalParameter> parameters)
    {
        record.value = Place(record.value);
        end = Place(end);
        SymbolRecord* symbol = FindForLink(record.name);
        if (symbol && symbol->kind != kKindProcedure && !symbol->IsUndefined()) {
            ReportRedefinition(state_, LIB_Symbol, "public PROC", record.name, symbol->definition, record.definition);
            return true;
        }
        if (symbol && symbol->kind == kKindProcedure) {
            ReportRedefinition(state_, LIB_Symbol2, "PROC", record.name, symbol->definition, record.definition);
            return true;
        }
        if (!symbol) {
            symbol = NewSymbol(record);
            if (!symbol)
                return false;
        }
        symbol->kind = record.kind;
        symbol->value = record.value;
        symbol->definition = record.definition;
        ProcedureRecord* procedure = FindProcedure(state_, *symbol);
        if (!procedure)
            procedure = &state_.procedures.procedures[AddProcedure(state_, *symbol, {}) - 1];
        procedure->start = record.value;
        procedure->end = end;
        procedure->localNeed = localNeed;
        procedure->parameters = parameters;
        if (const ProcedureDeclaration* declared = KnownDeclaration(record.name))
            CompareProcedureParameters(state_, *declared, {record.name, std::move(parameters), record.definition});
        return true;
    }

    bool Carried(std::vector<ModuleValuePair>& list, uint32_t count)
    {
        if (!in_.Has(count, 8))
            return Damaged();
        for (uint32_t i = 0; i < count; ++i) {
            ModuleValuePair pair;
            in_.U32(pair.address);
            in_.U32(pair.value);
            pair.address = Place(pair.address);
            list.push_back(pair);
        }
        return true;
    }

    bool Ranges(std::vector<SegmentRange>& list, uint32_t count)
    {
        if (!in_.Has(count, 12))
            return Damaged();
        for (uint32_t i = 0; i < count; ++i) {
            SegmentRange range;
            in_.U32(range.start);
            in_.U32(range.length);
            in_.U32(range.section);
            range.start = Place(range.start);
            list.push_back(range);
        }
        return true;
    }

    bool SimulationCommands(uint32_t count)
    {
        if (!in_.Has(count, 11))
            return Damaged();
        for (uint32_t i = 0; i < count; ++i) {
            SimulationCommand command;
            std::string unused;
            if (!in_.U32(command.address) || !in_.U32(command.code) || !in_.String(command.name)
                || !in_.String(unused) || !in_.String(unused))
                return Damaged();
            command.address = Place(command.address);
            state_.segments.simulationCommands.push_back(std::move(command));
        }
        return true;
    }

    AsmState& state_;
    LinkState& link_;
    std::string_view bytes_;
    module_bytes::Reader in_;
    std::string path_;
    std::vector<uint32_t> fileMap_;
    std::vector<size_t> resourceMap_; // the module's resource n as one of the build
    std::vector<uint16_t> typeCodes_; // the module's structure n as a type code of the build
    size_t scopeFill_ = 0;
    std::optional<ModuleCounters> end_; // the module's end counters
    ModulePlacement placement_;
    ModuleEmission emission_;
    bool codeRead_ = false; // tags 26 and 27 came before it, once each
    bool stretchesRead_ = false;
    bool replacedRead_ = false;
    // A word that the module placed over another, by its ordinal: the
    // overwrite check reports them in the module's order of words.
    struct PlacedOver {
        uint32_t ordinal = 0;
        CodeRecord placed;
    };
    std::vector<PlacedOver> overwrites_;
    // How far the overwrite messages are given: the overwrites reported (and
    // sorted), the stretches walked and the ordinal where the next begins.
    struct OverwriteReports {
        size_t reported = 0;
        size_t sorted = 0;
        size_t stretches = 0;
        uint64_t base = 0;
    };
    OverwriteReports overwriteReports_;
    std::vector<std::pair<uint32_t, RunBytes>> runs_; // the code runs below the table's end, by module address
    uint32_t placedEnd_ = 0; // behind them: the link end that "code size over range" gives
    uint32_t ordinalBase_ = 0; // the ordinal of the module's first word in the joined source's order
};

} // namespace

bool CheckObjHeader(const AsmState& state, std::string_view bytes)
{
    module_bytes::Reader in(bytes);
    uint32_t version = 0;
    uint32_t optimization = 0;
    return in.U32(version) && in.U32(optimization) && version == kModuleFormatVersion
           && optimization == state.link.optimization;
}

bool RefuseDamagedModule(AsmState& state, std::string_view path)
{
    return ReportModuleFault(state, ModuleFileFault::kDamaged, path);
}

bool ReportModuleFault(AsmState& state, ModuleFileFault fault, std::string_view path)
{
    switch (fault) {
    case ModuleFileFault::kNone: return true;
    case ModuleFileFault::kUnreadable: ReportFatalNoUnwind(state, File_Null); break;
    case ModuleFileFault::kOtherVersion: AsmErrorPrintf(state, "%s : the version is different ...", {path}); break;
    case ModuleFileFault::kDamaged:
        AsmErrorPrintf(state, "%s : the format-struct happen error, please all rebuild ...", {path});
        break;
    }
    return false;
}

bool AcceptModuleBytes(AsmState& state, std::string_view bytes, std::string_view path)
{
    if (!CheckObjHeader(state, bytes))
        return ReportModuleFault(state, ModuleFileFault::kOtherVersion, path);
    return Sealed(bytes) || RefuseDamagedModule(state, path);
}

bool ReadObjectFile(AsmState& state, const std::filesystem::path& path)
{
    const std::optional<std::string> bytes = platform::ReadRegularFile(path, kMaxModuleFileBytes);
    if (!bytes) {
        // A file larger than any module is refused unread, by its name.
        const platform::FileStatus status = platform::StatusOf(path.native());
        return ReportModuleFault(state,
                                 status.regular && status.size > kMaxModuleFileBytes ? ModuleFileFault::kDamaged
                                                                                     : ModuleFileFault::kUnreadable,
                                 path.string());
    }
    return ModuleReader(state, *bytes, path.string()).Read();
}

} // namespace assembler
