// The breakpoint manager: the editor's toggles and margin glyphs, the rows'
// life with the build (bound or not), placing the rows on the target at a
// session start, the Breakpoints dialog's edits, and the project file's
// [BREAKFILE] and [BREAKPOINT] sections.
#pragma once

#include "breakpoints/breakpoint_hosts.h"
#include "breakpoints/breakpoint_rows.h"
#include "session/debug_run_state.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>

namespace shell {
struct ProjectLists;
}

namespace debugger {

class LuDebugInfo;

enum ToggleAnswer { kToggleSet = 0, kToggleRemoved = 1, kToggleFull = 2, kToggleNoCode = 3 };
enum RevalidationResult { kAllPlaced = 0, kRowNotPlaced = 1, kAttributesChanged = 4 };

inline constexpr int kGlyphSoftware = 362;
inline constexpr int kGlyphDisabled = 364;
inline constexpr int kGlyphHardware = 365;

class BreakpointManager {
public:
    // Everything given outlives the manager; `luInfo` may be null. Until a
    // target and the run records are given, nothing is placed and no
    // session runs.
    explicit BreakpointManager(BreakpointDisplay& display, LuDebugInfo* luInfo = nullptr)
        : display_(display), luInfo_(luInfo)
    {
    }
    void SetTarget(BreakpointTarget& target) { target_ = &target; }
    // The Lu emulator, which takes the breakpoints in Lu emulator mode.
    void SetLuEmulatorTarget(BreakpointTarget& target) { luTarget_ = &target; }
    BreakpointTarget& Target() { return *target_; }
    void AttachRun(const DebugRunState& run) { run_ = &run; }

    BreakpointRows& Rows() { return rows_; }
    const BreakpointRows& Rows() const { return rows_; }

    // `slot` is the editor line's row + 1, or 0; it receives the new one.
    // `keepSavedLine` (a modified document) stores 0 as the saved line.
    ToggleAnswer ToggleBreakpointAtLine(std::string_view path, int line, int& slot, bool keepSavedLine);
    int BreakpointGlyph(int slot) const;
    // The glyph of the first row at the line of that source file, 0 when none.
    int BreakpointGlyphAt(int sourceFile, int line) const;
    // The cursor starts at 0: its low 16 bits hold the file's list
    // position, its high 16 bits the next row to look at. 0 at the end.
    int NextBreakpointOfFile(std::string_view path, int& cursor, int& row) const;
    void ClearBreakpointLinesOfFile(std::string_view path);
    // 0 sets the line, 1 the line and the saved line, 2 clears the line, 3 restores the saved line.
    void SetBreakpointLine(int line, int row, int op);

    // While not 0 the rows are not placed on the target as they change.
    bool Bound() const { return breakpointsUnbound_ == 0; }
    void RaiseBreakpointsUnbound() { ++breakpointsUnbound_; }
    void UpdateBreakpointFileNumbers(bool buildSucceeded);

    // The rows placed on the target again at a session start: the Lu
    // source form while luSourceActive is set, else the assembly form; in
    // Lu emulator mode then the emulator form, whose answer counts.
    RevalidationResult RevalidateRows();
    void ClearBreakpointTable();

    // Load (true) or save the open project's breakpoints; without an open
    // project a save only empties the table.
    void SerializeBreakpoints(bool load, shell::ProjectLists& project);

    // A count trigger's hit at target slot n: true on its count-th hit.
    bool CountTriggerHit(int slot);

    // The Breakpoints dialog's edits of one row.
    void RemoveRowFromTarget(int r);
    // Places the row; on failure the row is disabled. False then.
    bool ApplyRowToTarget(int r);
    void SetRowEnabled(int r, bool enabled);
    void SetRowHardware(int r, bool hardware);
    // False (nothing changed) unless 2..255.
    bool SetRowCount(int r, int count);
    void SetRowType(int r, BreakpointType type);
    void RemoveRow(int r);
    // The check-box mode of the dialog for the row: 0 "Enable" off and
    // disabled (the row too); 1 both free; 2 "Use H/W" fixed on; 3 fixed off.
    int CheckBoxMode(int r);

private:
    bool PlaceRowOnTarget(int r);
    RevalidationResult RevalidateOnEmulator();
    // The target that places a line's breakpoint now.
    BreakpointTarget& LineTarget() const { return run_->luEmulatorMode ? *luTarget_ : *target_; }
    // Row r takes the line's breakpoint with the hardware default; `slot`
    // (the line's old one, or 0) receives the new one.
    ToggleAnswer SetRow(int r, int file, int line, int& slot, bool keepSavedLine);

    static BreakpointTarget noTarget_;
    static const DebugRunState idleRun_;
    const DebugRunState* run_ = &idleRun_;
    BreakpointTarget* target_ = &noTarget_;
    BreakpointTarget* luTarget_ = &noTarget_;
    BreakpointDisplay& display_;
    LuDebugInfo* luInfo_;
    BreakpointRows rows_;
    int breakpointsUnbound_ = 1;
    bool attributesChanged_ = false;
    // Per target slot: the count trigger's row and hit count.
    struct SlotEntry {
        int row = 0;
        int hits = 0;
    };
    std::array<SlotEntry, 256> slotTable_{};
};

// The new breakpoints use the hardware: the target's no-hardware setting is never written.
inline bool UseHardwareByDefault() { return true; }

} // namespace debugger
