// The run-action table: what each of the eight run operations does on each
// back end, and the run-to-cursor actions beside it. Its cells are filled by
// the back ends when the engine is put together; an empty cell does nothing.
// A slot number names a cell in DebugRunState::pendingAction.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace debugger {

// Run operation codes: the rows.
enum RunOperationCode : int {
    kStepInto = 0,
    kStepOver = 1,
    kStepOut = 2,
    kGo = 3,
    kLuStepInto = 4,
    kLuStepOver = 5,
    kLuStepOut = 6,
    kLuGo = 7,
};
inline constexpr int kRunOperationCount = 8;

// The back ends: the columns.
enum RunColumn : int {
    kSimulatorColumn = 0,
    kIceColumn = 1, // the Lu emulator for rows 4..7
    kSimulatorTraceColumn = 2,
    kIceTraceColumn = 3,
};
inline constexpr int kRunColumnCount = 4;

// Run to cursor has no row: one action per back end, and one of the Lu emulator.
enum RunToCursorKind : int {
    kSimRunToCursor = 0,
    kIceRunToCursor = 1,
    kSimTraceRunToCursor = 2,
    kIceTraceRunToCursor = 3,
    kLuRunToAddress = 4,
};
inline constexpr int kRunToCursorKindCount = 5;

using RunAction = std::function<void()>;

constexpr int32_t TableSlot(int row, int column) { return row * kRunColumnCount + column; }
constexpr int32_t RunToCursorSlot(RunToCursorKind kind)
{
    return kRunOperationCount * kRunColumnCount + kind;
}

// The column a run operation takes: the trace columns in run state 5
// (called at once on the caller's thread), the Lu emulator's for a Lu
// session, else the ICE's or the simulator's.
RunColumn ChooseRunColumn(int runState, bool usbIceConnected, bool luEmulatorMode);
inline constexpr int kTraceRunState = 5;

class RunActionTable {
public:
    void Set(int row, int column, RunAction action);
    void SetRunToCursor(RunToCursorKind kind, RunAction action);
    bool Has(int32_t slot) const;
    // Calls the slot's action; nothing for an empty cell or an unknown slot.
    void Call(int32_t slot) const;

private:
    std::array<RunAction, kRunOperationCount * kRunColumnCount + kRunToCursorKindCount> slots_;
};

} // namespace debugger
