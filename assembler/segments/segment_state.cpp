/*
 * Holds the rules for moving the program counter within a segment, for recording finished
 * stretches of code and for refusing directives in the wrong segment. SetLocation checks an
 * address against the current segment before moving there. CloseSegment hands the finished stretch
 * to RecordSegmentRange and restarts at the present counter, so codeStart and romStart mark where
 * unrecorded code begins. ResetSegments copies the program counter into both, so the counter must
 * have its starting value by then.
 */
#include "assembler/asm_state.h"
#include "assembler/block_engine.h"
#include "assembler/diagnostics.h"
#include "assembler/segments.h"

namespace assembler {

namespace {

inline constexpr uint32_t kRamSegmentLimit = 0x2000;

// The alias kind must stay in step with CloseSegment, which also treats it as .CODE.
bool IsCodeKind(uint8_t kind) { return kind == kSegmentCode || kind == kSegmentRom || kind == kSegmentCodeAlias; }

} // namespace

void ClearSimulationCommands(AsmState& state) { state.segments.simulationCommands.clear(); }

void ResetSegments(AsmState& state)
{
    SegmentState& segments = state.segments;
    // Assigning a fresh SegmentState wipes the old fields, so the clock hook and keepModuleRanges
    // are taken out first and put back afterwards.
    auto clockHook = std::move(segments.clock.setSimulatedClock);
    const bool keepRanges = segments.keepModuleRanges;
    segments = SegmentState{};
    segments.clock.setSimulatedClock = std::move(clockHook);
    segments.clock.clockUnit = kSimulationClockUnit;
    segments.keepModuleRanges = keepRanges;
    segments.codeStart = state.code.programCounter;
    segments.romStart = state.code.programCounter;
    state.code.segmentKind = kSegmentCode;
}

bool InCodeSegment(const AsmState& state) { return IsCodeKind(state.code.segmentKind); }

void SetLocation(AsmState& state, uint32_t address)
{
    // Noted before the limit checks, so a refused address updates it too.
    state.segments.listingIndex = state.listing.recordCount;
    switch (state.code.segmentKind) {
    case kSegmentData:
        // The limit is exclusive: with a RAM size of 0x200, 0x1FF passes and 0x200 is refused. A
        // refusal returns before MoveTo, so the counter does not move.
        if (address >= state.chip.ramSize)
            return ThrowAsmErrorKeepEol(state, Over_RAM);
        break;
    case kSegmentConst: break;
    case kSegmentRam:
        if (address >= kRamSegmentLimit)
            return ReportFatalText(state, "at .RAM segment, address must between 0 ~ 0x1FFF !!!");
        break;
    default:
        if (address >= kCodeWordCount)
            return ThrowAsmError(state, Over_Voice);
        state.segments.statementState = 1;
        break;
    }
    state.code.MoveTo(address);
}

void RecordSegmentRange(AsmState& state, RangeList list, uint32_t start, uint32_t section)
{
    SegmentState& segments = state.segments;
    // In link mode nothing is recorded, and a pending ORG stretch stays pending.
    if (state.link.linkMode)
        return;
    const uint32_t pc = state.code.programCounter;
    // The link places a stretch begun by ORG, so it is always recorded.
    if (segments.orgPending) {
        // The ORG stretch takes the place of the caller's start and section, and the return keeps
        // it from also being entered in list. Begun at 0x100 with the counter at 0x120, it gets
        // length 0x20.
        SegmentRange org = segments.orgStretch;
        org.length = pc - org.start;
        segments.ranges[kOrgRanges].push_back(org);
        segments.orgPending = false;
        return;
    }
    if (segments.keepModuleRanges)
        segments.ranges[list].push_back({start, pc - start, section});
}

// Does not change segmentKind; SwitchSegment does that afterwards.
void CloseSegment(AsmState& state)
{
    SegmentState& segments = state.segments;
    const uint8_t kind = state.code.segmentKind;
    switch (kind) {
    case kSegmentData:
    case kSegmentConst:
    case kSegmentRam: segments.savedPc[kind] = state.code.programCounter; break;
    case kSegmentCode:
    case kSegmentCodeAlias:
        // A block may not stay open across a segment change. The error returns before the range is
        // recorded, so codeStart keeps its value as well.
        if (!NoOpenBlock(state)) {
            RaiseAsmError(state, Segment_Switch);
            return;
        }
        RecordSegmentRange(state, kCodeRanges, segments.codeStart, segments.codeSection);
        segments.codeStart = state.code.programCounter;
        break;
    case kSegmentRom:
        // Both starts move on, just as SwitchSegment sets both on entering ROM.
        RecordSegmentRange(state, kRomRanges, segments.romStart, segments.codeSection);
        segments.romStart = state.code.programCounter;
        segments.codeStart = state.code.programCounter;
        break;
    default: break;
    }
}

// Chosen by the segment the command needs; kinds without a case of their own get the .CODE text.
void SegmentOnlyMessage(AsmState& state, uint8_t neededKind)
{
    switch (neededKind) {
    case kSegmentData: return ReportFatalText(state, "The command only be accessed At .DATA segment !!!");
    case kSegmentConst: return ReportFatalText(state, "The command only be accessed At .CONST segment !!!");
    case kSegmentRam: return ReportFatalText(state, "The command only be accessed At .RAM segment !!!");
    case kSegmentRom: return ReportFatalText(state, "The command only be accessed At .ROM segment !!!");
    default: return ReportFatalText(state, "The command only be accessed At .CODE segment !!!");
    }
}

// Chosen by the segment the assembly is in. It does not judge whether the directive fits, so
// callers ask InCodeSegment first.
void DataInSegmentMessage(AsmState& state)
{
    switch (state.code.segmentKind) {
    case kSegmentData: return ReportFatalText(state, "At .DATA area, only DS can be accessed !!!");
    case kSegmentConst: return ReportFatalText(state, "At .CONST area, only DS can be accessed !!!");
    case kSegmentRom: return ReportFatalText(state, "At .ROM area, only DW can be accessed !!!");
    case kSegmentRam: return;
    default: return ReportFatalText(state, "At .CODE area, only DW can be accessed !!!");
    }
}

} // namespace assembler
