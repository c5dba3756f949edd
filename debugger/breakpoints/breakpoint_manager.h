// The breakpoint manager: the editor's toggles and margin glyphs, the rows'
// life with the build (bound or not), placing the rows on the target at a
// session start, the Breakpoints dialog's edits, the count triggers' hits
// and the project file's [BREAKFILE] and [BREAKPOINT] sections.
//
// Threads: one lock guards the rows, so the GUI thread's edits and a
// worker's revalidation or count never meet. The target has one driver at a
// time: the worker between BeginTargetWork and EndTargetWork (a session
// start, a run, a step), else the GUI thread. A toggle while a worker drives
// it waits in the manager; the worker places it between its polls
// (PlacePendingChanges) or when it ends.
#pragma once

#include "breakpoints/breakpoint_hosts.h"
#include "breakpoints/breakpoint_rows.h"
#include "session/debug_run_state.h"

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class IniSnapshot;
}
namespace shell {
struct ProjectLists;
}

namespace debugger {

class LuDebugInfo;

enum ToggleAnswer { kToggleSet = 0, kToggleRemoved = 1, kToggleFull = 2, kToggleNoCode = 3 };
enum RevalidationResult { kAllPlaced = 0, kRowNotPlaced = 1, kAttributesChanged = 4 };

// Whether a row went onto the target, and if not, why.
enum class Placement {
    kPlaced,
    kNoCode,     // the line has no statement in the build (or its file took no part)
    kNoSlot,     // the target has no breakpoint left
    kSoftware,   // the target has hardware breakpoints only
    kNotCounted, // the target's runs cannot count a count trigger's hits
};

inline constexpr int kGlyphSoftware = 362;
inline constexpr int kGlyphDisabled = 364;
inline constexpr int kGlyphHardware = 365;

// How the editor tells a row's line: 0 sets it, 1 the line and the saved
// line, 2 clears it, 3 restores the saved line, 4 the line was deleted (the
// row goes, and the next revalidation says so).
enum BreakpointLineOp { kSetRowLine = 0, kSetRowAndSavedLine = 1, kClearRowLine = 2, kRestoreSavedRowLine = 3,
                        kRowLineDeleted = 4 };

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

    // A copy of the table as it stands.
    BreakpointRows Rows() const;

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
    void SetBreakpointLine(int line, int row, int op);

    // While not 0 the rows are not placed on the target as they change.
    bool Bound() const;
    void RaiseBreakpointsUnbound();
    void UpdateBreakpointFileNumbers(bool buildSucceeded);

    // The rows placed on the target again at a session start or F5, by the
    // target's driver: the Lu source form while luSourceActive is set, else
    // the assembly form; in Lu emulator mode then the emulator form, whose
    // answer counts. Rows whose lines were deleted since count as not placed.
    RevalidationResult RevalidateRows();
    void ClearBreakpointTable();

    // Load (true) or save the open project's breakpoints; without an open
    // project a save only empties the table.
    void SerializeBreakpoints(bool load, shell::ProjectLists& project);

    // A stop at target slot n (by the target's driver): true when the run
    // stays stopped; a count trigger answers false until its count-th hit.
    bool CountTriggerHit(int slot);
    // Whether an enabled count trigger stands.
    bool CountsHits() const;

    // The target's driver: a worker from Begin to End (they nest).
    void BeginTargetWork();
    void PlacePendingChanges();
    void EndTargetWork();

    // The Breakpoints dialog's edits of one row (GUI thread, idle debugger).
    void RemoveRowFromTarget(int r);
    // Places the row; on failure the row is disabled.
    Placement ApplyRowToTarget(int r);
    void SetRowEnabled(int r, bool enabled);
    void SetRowHardware(int r, bool hardware);
    // False (nothing changed) unless 2..255; the hits count anew.
    bool SetRowCount(int r, int count);
    // Placed again with the new type when bound and enabled; kPlaced when only stored.
    Placement SetRowType(int r, BreakpointType type);
    void RemoveRow(int r);
    // The check-box mode of the dialog for the row: 0 "Enable" off and
    // disabled (the row too); 1 both free; 2 "Use H/W" fixed on; 3 fixed off.
    int CheckBoxMode(int r);

private:
    using Guard = std::lock_guard<std::mutex>;
    // A change the target's driver places when it may.
    struct TargetChange {
        BreakpointTarget* target;
        bool place;      // else clear
        int row;         // placed as it then stands
        int sourceFile;  // cleared
        int line;
    };

    bool IsBound() const { return breakpointsUnbound_ == 0; }
    bool TargetDriven() const { return targetWork_ > 0; }
    int Glyph(int r) const;
    Placement PlaceRowOnTarget(int r);
    Placement Apply(int r);
    void RemoveFromTarget(int r);
    // The revalidation's forms; true when a row was disabled.
    bool PlaceRows();
    bool PlaceRowsOnEmulator();
    // The rows it disabled.
    std::vector<int> PlaceChanges();
    // The [BREAKPOINT] rows of the listed files.
    void LoadRows(const std::vector<std::string>& paths, const platform::IniSnapshot& stored);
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

    mutable std::mutex lock_; // guards everything below
    BreakpointRows rows_;
    int breakpointsUnbound_ = 1;
    bool attributesChanged_ = false;
    int linesDeleted_ = 0; // rows that went with their lines since the last revalidation
    int targetWork_ = 0;
    std::vector<TargetChange> pending_;
};

// The new breakpoints use the hardware: the target's no-hardware setting is never written.
inline bool UseHardwareByDefault() { return true; }

} // namespace debugger
