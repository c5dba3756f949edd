#include "assembler/code_image.h"

#include "assembler/asm_state.h"
#include "assembler/diagnostics.h"

#include <algorithm>

namespace assembler {

namespace {

// A word that lies outside the ROM: at or beyond ROM SIZE, below the data
// floor, or beyond the image itself.
bool OutsideRom(const AsmState& state, uint32_t address)
{
    return address >= state.code.romSize || address < state.code.dataFloor || address >= kCodeWordCount;
}

void RaiseTops(CodeImageState& code, bool countsAsProgram)
{
    if (countsAsProgram && code.programTop < code.programCounter)
        code.programTop = code.programCounter;
    if (code.romTop < code.programCounter)
        code.romTop = code.programCounter;
}

// A0062 / A0063: the word is counted but not stored; reported once a build.
void ReportSizeExceeded(AsmState& state, int index)
{
    CodeImageState& code = state.code;
    ++code.programCounter;
    RaiseTops(code, index == Over_Code);
    if (code.sizeExceeded) {
        UnwindAsmStatement(state);
        return;
    }
    code.sizeExceeded = true;
    ThrowError(state, index);
}

void ListWord(AsmState& state, uint16_t word)
{
    if (state.listing.mode != kListingOn)
        return;
    state.listing.address = state.code.programCounter;
    if (AppendListingRecord(state, word))
        ++state.listing.address;
}

void StorePageWord(AsmState& state, uint32_t address)
{
    state.memory.pageWords[address] = state.code.pendingPageWord;
    state.code.pendingPageWord = kNoPageWord;
}

// The overwrite check, reported once a build.
bool OverwriteToReport(const AsmState& state, bool occupied)
{
    return occupied && state.code.overwriteCheck && !state.code.overwriteReported;
}

// Reported once a build; Code_OverWrite=Warning makes it a warning that
// leaves the build good.
void ReportOverwrite(AsmState& state, int index)
{
    state.code.overwriteReported = true;
    if (state.code.overwriteAsWarning)
        ReportWarning(state, index);
    else
        ReportError(state, index);
}

// An instruction or DC word at the address keeps its record: below CODE
// SIZE, and in an optimized module anywhere in the code table, since its
// addresses are not yet the image's: the link places the words and checks
// CODE SIZE where they land.
bool KeepsCodeRecord(const AsmState& state, uint32_t address)
{
    return address < kCodeTableSize && (address < state.code.codeSize || state.link.RelocatableModule());
}

// A record past CODE SIZE is cleared by the next device's set-up only when
// noted; one below it always is (ResetAsmCore takes CODE SIZE in).
void NoteRecordPastCodeSize(CodeImageState& code, uint32_t address)
{
    if (address >= code.codeSize)
        code.NoteRecordsBelow(address + 1);
}

// A module's word that keeps no code record: the module file carries it with
// the record that its statement gives it, for the link to place it alone.
void NoteUnrecordedWord(AsmState& state, const CodeRecord& record)
{
    if (!state.link.moduleBuild)
        return;
    std::vector<WordStretch>& stretches = state.code.unrecordedWords;
    const uint32_t pc = state.code.programCounter;
    if (!stretches.empty() && stretches.back().end == pc && stretches.back().record == record)
        ++stretches.back().end;
    else
        stretches.push_back({pc, pc + 1, record});
}

// A module's word goes on with the stretch of the word placed before it,
// unless the program counter jumped or ORG or .ALIGN stood between them.
void NoteModuleWord(EmissionOrder& order, uint32_t address)
{
    if (address != order.next || order.locationChanged || order.stretches.empty()) {
        order.stretches.push_back({address, 0, order.locationChanged ? kStretchAfterLocationChange : 0});
        order.locationChanged = false;
    }
    ++order.stretches.back().length;
    order.next = address + 1;
}

// A module's build keeps the word it places over one of its own for the
// link, which checks it in the order of the joined source and keeps the
// replaced word for the references of the statement that placed it.
void KeepReplacedWord(AsmState& state, uint32_t address)
{
    EmissionOrder& order = state.link.emission;
    order.replaced.push_back({address, state.code.OrdinalAt(address), state.memory.codeRecords[address],
                              state.memory.codeWords[address], state.memory.pageWords[address]});
}

// A word goes over one that keeps its record: a module's build keeps the
// replaced word for the link, one source reports the overwrite where the
// word counts as `occupied`, and either notes it. Out of line: no word of a
// program without ORG or .ALIGN comes here.
[[gnu::noinline]] void ReplaceRecordedWord(AsmState& state, uint32_t address, bool occupied, int overwriteIndex)
{
    if (state.code.keepsEmissionOrder)
        KeepReplacedWord(state, address);
    else if (OverwriteToReport(state, occupied))
        ReportOverwrite(state, overwriteIndex);
    NoteWrittenOver(state, address);
}

// The word at the program counter, which moves on.
inline void PlaceWord(AsmState& state, uint16_t word)
{
    CodeImageState& code = state.code;
    state.memory.codeWords[code.programCounter] = word;
    ++code.programCounter;
    RaiseTops(code, false);
}

void StoreWord(AsmState& state, uint16_t word)
{
    if (state.code.keepsEmissionOrder)
        NoteModuleWord(state.link.emission, state.code.programCounter);
    PlaceWord(state, word);
}

// An instruction or DC word that keeps its record at the address, where no
// word is recorded: the record of its statement, the page word, and the
// program top.
inline void RecordNewCodeWord(AsmState& state, uint32_t pc)
{
    CodeImageState& code = state.code;
    CodeRecord& record = state.memory.codeRecords[pc];
    StorePageWord(state, pc);
    record = state.currentPosition;
    if (code.instructionWord) {
        if (code.programTop <= pc)
            code.programTop = pc + 1;
    } else {
        record.MarkUsed();
    }
}

// The usual instruction or DC word: in the program segment of a build
// without an error, not listed, outside a module's build, below CODE SIZE
// where no word is recorded. It only takes its record and its place.
bool IsUsualCodeWord(const AsmState& state, uint32_t pc)
{
    const CodeImageState& code = state.code;
    return code.segmentKind == kProgramSegment && code.assemblyOk && !code.sizeExceeded
        && state.listing.mode != kListingOn && !code.keepsEmissionOrder && pc < code.codeSize
        && pc < kCodeTableSize && state.memory.codeRecords[pc].IsEmpty();
}

// Any instruction or DC word. Out of line, so that the usual word's path
// calls nothing and saves no registers.
[[gnu::noinline]] void EmitAnyCodeWord(AsmState& state, uint16_t word)
{
    CodeImageState& code = state.code;
    code.currentWord = word;
    if (code.segmentKind != kProgramSegment && code.segmentCheck)
        code.segmentCheck();
    if (!code.assemblyOk || code.sizeExceeded) {
        ++code.programCounter;
        RaiseTops(code, code.instructionWord);
        return;
    }
    ListWord(state, word);
    const uint32_t pc = code.programCounter;
    if (KeepsCodeRecord(state, pc)) {
        if (!state.memory.codeRecords[pc].IsEmpty())
            ReplaceRecordedWord(state, pc, true, Code_OverWrite);
        RecordNewCodeWord(state, pc);
        NoteRecordPastCodeSize(code, pc);
    } else if (code.instructionWord) {
        return ReportSizeExceeded(state, Over_Code);
    } else if (OutsideRom(state, pc)) {
        return ReportSizeExceeded(state, Over_Voice);
    } else {
        CodeRecord record = state.currentPosition;
        record.MarkUsed();
        NoteUnrecordedWord(state, record);
    }
    StoreWord(state, word);
}

// Inline: every data word marks its block.
inline void MarkUsedBlock(AsmState& state, uint32_t address)
{
    if (address < kCodeWordCount)
        state.memory.usedBlocks[address >> 13] |= 1u << ((address >> 8) & 31);
}

// The ordinal of the word placed over an earlier one at the address, or
// kNotWrittenOver.
uint32_t HolderOrdinal(const AsmState& state, uint32_t address)
{
    const std::vector<uint32_t>& writtenOver = state.code.writtenOver;
    return address < writtenOver.size() ? writtenOver[address] : kNotWrittenOver;
}

} // namespace

CodeRecord& GetCodeRecord(AsmState& state, uint32_t address)
{
    if (address < kCodeTableSize)
        return state.memory.codeRecords[address];
    state.code.spareRecord.Clear();
    return state.code.spareRecord;
}

uint16_t& GetCodeWordPtr(AsmState& state, uint32_t address) { return state.memory.codeWords[address]; }

uint16_t ReadCodeWord(const AsmState& state, uint32_t address) { return state.memory.codeWords[address]; }

void NoteWrittenOver(AsmState& state, uint32_t address)
{
    std::vector<uint32_t>& writtenOver = state.code.writtenOver;
    if (writtenOver.empty())
        writtenOver.assign(kCodeTableSize, kNotWrittenOver);
    writtenOver[address] = state.code.OrdinalAt(address);
}

bool WrittenOverByOther(const AsmState& state, uint32_t address, uint32_t ordinal)
{
    const uint32_t holder = HolderOrdinal(state, address);
    return holder != kNotWrittenOver && holder != ordinal;
}

bool WrittenOver(const AsmState& state, uint32_t address) { return HolderOrdinal(state, address) != kNotWrittenOver; }

void MarkBlockUsed(AsmState& state, uint32_t address) { MarkUsedBlock(state, address); }

bool IsBlockUsed(const AsmState& state, uint32_t address)
{
    return address < kCodeWordCount && (state.memory.usedBlocks[address >> 13] >> ((address >> 8) & 31)) & 1;
}

void EmitCodeWord(AsmState& state, uint16_t word)
{
    const uint32_t pc = state.code.programCounter;
    if (!IsUsualCodeWord(state, pc))
        return EmitAnyCodeWord(state, word);
    state.code.currentWord = word;
    RecordNewCodeWord(state, pc);
    PlaceWord(state, word);
}

void EmitDataWord(AsmState& state, uint16_t word)
{
    CodeImageState& code = state.code;
    code.instructionWord = false;
    code.currentWord = word;
    if (code.assemblyOk)
        ListWord(state, word);
    const uint32_t pc = code.programCounter;
    // A data word's record is unmarked, whatever mark a DC or a structured
    // statement before it left: the link tells data words by it.
    CodeRecord record = state.currentPosition;
    record.mark = kMarkNone;
    MarkUsedBlock(state, pc);
    const bool inCode = pc < code.codeSize && pc < kCodeTableSize;
    if (!inCode && OutsideRom(state, pc))
        return ReportSizeExceeded(state, Over_Voice);
    const bool recorded = pc < kCodeTableSize && !state.memory.codeRecords[pc].IsEmpty();
    // Past CODE SIZE a data word lands on a word that is not 0, whatever
    // record the word there keeps.
    if (recorded)
        ReplaceRecordedWord(state, pc, inCode || state.memory.codeWords[pc] != 0, Data_OverWrite);
    else if (!inCode && OverwriteToReport(state, state.memory.codeWords[pc] != 0))
        ReportOverwrite(state, Data_OverWrite);
    if (inCode)
        StorePageWord(state, pc);
    if (pc < kCodeTableSize) {
        state.memory.codeRecords[pc] = record;
        NoteRecordPastCodeSize(code, pc);
    } else {
        NoteUnrecordedWord(state, record);
    }
    StoreWord(state, word);
}

bool LinkedWordOccupied(const AsmState& state, uint32_t address, const CodeRecord& placed)
{
    if (address < state.code.codeSize && address < kCodeTableSize)
        return !state.memory.codeRecords[address].IsEmpty();
    return placed.mark == kMarkNone && state.memory.codeWords[address] != 0;
}

void ReportLinkedOverwrite(AsmState& state, const CodeRecord& placed)
{
    const bool dataWord = placed.mark == kMarkNone;
    // One source places no instruction word behind an error, and checks none.
    if (!OverwriteToReport(state, true) || (!dataWord && !state.code.assemblyOk))
        return;
    const CodeRecord saved = state.currentPosition;
    state.currentPosition = placed;
    ReportOverwrite(state, dataWord ? Data_OverWrite : Code_OverWrite);
    state.currentPosition = saved;
}

bool AddListingRecord(AsmState& state, uint32_t address, uint8_t kind, uint16_t word)
{
    ListingState& listing = state.listing;
    if (listing.recordCount >= kListingRecordLimit) {
        listing.mode = kListingOff;
        if (!listing.overflowReported) {
            listing.overflowReported = true;
            ReportWarning(state, Over_List);
        }
        return false;
    }
    ListingRecord& record = state.memory.listingRecords[listing.recordCount++];
    record.address = address;
    record.kind = kind;
    record.reserved = 0;
    record.word = word;
    return true;
}

bool AppendListingRecord(AsmState& state, uint16_t word)
{
    return AddListingRecord(state, state.listing.address, state.code.segmentKind, word);
}

} // namespace assembler
