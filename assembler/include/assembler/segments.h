// The segment state's operations, the data directives DW, DC and DS and the
// .SIMULATE directive.
#pragma once

#include "assembler/segment_state.h"

#include <cstdint>

namespace assembler {

struct AsmState;
struct SymbolRecord;

// The unit by which .SIMULATE divides the given clock.
inline constexpr uint32_t kSimulationClockUnit = 1;

// The reset of every assembly: code segment, counters, empty range and
// simulation-command lists.
void ResetSegments(AsmState& state);
void ClearSimulationCommands(AsmState& state);

void SetLocation(AsmState& state, uint32_t address);
void CloseSegment(AsmState& state);
void RecordSegmentRange(AsmState& state, RangeList list, uint32_t start, uint32_t section);
// Fatal stops of the segment checks.
void SegmentOnlyMessage(AsmState& state, uint8_t neededKind);
void DataInSegmentMessage(AsmState& state);
bool InCodeSegment(const AsmState& state);

// Directive handlers (label argument: the statement's label or none).
void DwDirective(AsmState& state, SymbolRecord* label);
void DcDirective(AsmState& state, SymbolRecord* label);
void DsDirective(AsmState& state, SymbolRecord* label);
void SimulateDirective(AsmState& state, SymbolRecord* label);

// The segment directives, reached by no keyword table of this system.
void CodeSegmentDirective(AsmState& state, SymbolRecord* label);
void DataSegmentDirective(AsmState& state, SymbolRecord* label);
void ConstSegmentDirective(AsmState& state, SymbolRecord* label);
void RomSegmentDirective(AsmState& state, SymbolRecord* label);
void RamSegmentDirective(AsmState& state, SymbolRecord* label);
// A simulation command in code: a record of the command list and its mark
// words (reached by no keyword table of this system).
void SimulationCommandDirective(AsmState& state, SymbolRecord* label);

// Data elements of `elementBytes` bytes, each emitted by `emit`.
using WordEmitter = void (*)(AsmState& state, uint16_t word);
void ReadDataList(AsmState& state, SymbolRecord* label, WordEmitter emit, unsigned elementBytes,
                  uint32_t fieldKind);

// The simulation clock pair.
void ResetClockSelection(AsmState& state);
void SelectHighClock(AsmState& state);
void SelectLowClock(AsmState& state);

} // namespace assembler
