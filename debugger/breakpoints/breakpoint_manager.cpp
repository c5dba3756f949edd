/*
 * Keeps one table of breakpoint rows in step with the editor, the build and the target. While the
 * rows are unbound, edits change only the table; once a successful build binds them, an edit also
 * places or clears the breakpoint on the target, or queues that in pending_ while a worker drives
 * it. RevalidateRows places the whole table afresh and drops the queue. Public methods take lock_
 * and private helpers expect it held, since the mutex is not recursive; documents are told to
 * redraw their marks after it is released.
 */
#include "breakpoints/breakpoint_manager.h"

#include "lu_debug_info/lu_debug_info.h"

#include <utility>

namespace debugger {
namespace {

bool ValidRow(int r)
{
    return r >= 0 && r < kBreakpointRows;
}

} // namespace

// The target and run pointers start at these objects, so no call needs a null test; the default
// target answers 0 to a placement.
BreakpointTarget BreakpointManager::noTarget_;
const DebugRunState BreakpointManager::idleRun_;

BreakpointRows BreakpointManager::Rows() const
{
    const Guard guard(lock_);
    return rows_;
}

bool BreakpointManager::Bound() const
{
    const Guard guard(lock_);
    return IsBound();
}

void BreakpointManager::RaiseBreakpointsUnbound()
{
    const Guard guard(lock_);
    ++breakpointsUnbound_;
}

ToggleAnswer BreakpointManager::ToggleBreakpointAtLine(std::string_view path, int line, int& slot, bool keepSavedLine)
{
    ToggleAnswer answer;
    {
        const Guard guard(lock_);
        // A slot is a row number plus 1, so slot 0 gives -1 here and falls through to the search
        // for a free row.
        if (ValidRow(slot - 1)) {
            const int r = slot - 1;
            BreakpointRow& row = rows_.Row(r);
            // A toggle on a disabled row sets it again at the given line; only an enabled row is
            // removed.
            if (!row.enabled) {
                answer = SetRow(r, row.file, line, slot, keepSavedLine);
            } else {
                // The target is cleared first because RemoveFromTarget reads the row's line, which
                // is zeroed next.
                if (IsBound())
                    RemoveFromTarget(r);
                row.line = 0;
                slot = 0;
                answer = kToggleRemoved;
            }
        } else if (const int r = rows_.FirstFree(); r < 0) {
            return kToggleFull;
        } else {
            int file = rows_.FindFile(path);
            if (file < 0) {
                // Compaction is tried only when the list is full. The new file's position is taken
                // afterwards, from the size that compaction left.
                if (rows_.Files().size() >= kBreakpointFiles && rows_.CompactFiles() >= kBreakpointFiles)
                    return kToggleFull;
                file = static_cast<int>(rows_.Files().size());
                rows_.Files().push_back({std::string(path), SourceIndexOrNotInBuild(display_.FindSourceFileIndex(path))});
            }
            answer = SetRow(r, file, line, slot, keepSavedLine);
        }
    }
    if (answer == kToggleSet || answer == kToggleRemoved)
        display_.RepaintDisassembly();
    return answer;
}

// While a worker drives the target, the build alone answers whether the
// line takes a breakpoint; the worker places it.
ToggleAnswer BreakpointManager::SetRow(int r, int file, int line, int& slot, bool keepSavedLine)
{
    // An unbound row skips the target and keeps this answer, so it is stored as a hardware row
    // with slot 1 until a placement supplies the real one.
    int answer = UseHardwareByDefault() ? 1 : 0;
    if (IsBound()) {
        BreakpointTarget& target = LineTarget();
        const int source = rows_.Files()[static_cast<size_t>(file)].sourceIndex;
        if (source == kNotInBuild)
            answer = 0;
        else if (TargetDriven())
            answer = target.HasStatementAtLine(source, line) ? 1 : 0;
        else
            answer = target.PlaceBreakpointAtLine(source, line);
        if (answer <= 0) {
            // No free slot leaves an existing row untouched, but a line without code removes it:
            // re-enabling a disabled row on such a line answers kToggleRemoved, whereas a new row
            // answers kToggleNoCode and is never stored.
            if (answer < 0)
                return kToggleFull;
            if (slot != 0) {
                rows_.Row(r).line = 0;
                slot = 0;
                return kToggleRemoved;
            }
            return kToggleNoCode;
        }
        // The row is stored below as if placed; PlaceChanges later gives it the real slot or
        // disables it.
        if (TargetDriven())
            pending_.push_back({&target, true, r, source, line});
    }
    BreakpointRow& row = rows_.Row(r);
    // Starting from a fresh row drops the type, count and hits of whatever used it before.
    row = BreakpointRow{};
    row.file = file;
    row.line = line;
    row.savedLine = keepSavedLine ? 0 : line;
    row.enabled = true;
    row.hardware = answer != 0;
    row.slot = static_cast<uint8_t>(answer);
    slot = r + 1;
    return kToggleSet;
}

int BreakpointManager::Glyph(int r) const
{
    const BreakpointRow& row = rows_.Row(r);
    // Disabled is tested first, so it shows whatever the row's hardware flag says.
    if (!row.enabled)
        return kGlyphDisabled;
    return UseHardwareByDefault() || row.hardware ? kGlyphHardware : kGlyphSoftware;
}

int BreakpointManager::BreakpointGlyph(int slot) const
{
    if (!ValidRow(slot - 1))
        return 0;
    const Guard guard(lock_);
    return Glyph(slot - 1);
}

int BreakpointManager::BreakpointGlyphAt(int sourceFile, int line) const
{
    const Guard guard(lock_);
    for (int r = 0; r < kBreakpointRows; ++r) {
        const BreakpointRow& row = rows_.Row(r);
        if (row.Used() && row.line == line && rows_.SourceIndexOf(row) == sourceFile)
            return Glyph(r);
    }
    return 0;
}

int BreakpointManager::NextBreakpointOfFile(std::string_view path, int& cursor, int& row) const
{
    if (path.empty())
        return 0;
    const Guard guard(lock_);
    // The path is looked up only while the cursor is 0. File 0 leaves it at 0, which still means
    // row 0 of file 0.
    if (cursor == 0) {
        const int file = rows_.FindFile(path);
        if (file < 0)
            return 0;
        cursor = file;
    }
    const int file = cursor & 0xFFFF;
    for (int r = (cursor >> 16) & 0xFFFF; r < kBreakpointRows; ++r) {
        const BreakpointRow& candidate = rows_.Row(r);
        if (candidate.Used() && candidate.file == file) {
            // Example: file 2 found at row 5 gives 2 | (6 << 16) = 393218, and the next call
            // resumes at row 6. The high half is now at least 1, so even file 0's cursor no longer
            // looks like a fresh start.
            cursor = file | ((r + 1) << 16);
            row = r;
            return candidate.line;
        }
    }
    return 0;
}

void BreakpointManager::ClearBreakpointLinesOfFile(std::string_view path)
{
    const Guard guard(lock_);
    const int file = rows_.FindFile(path);
    if (file < 0)
        return;
    // Only the table changes here; the target is not told.
    for (int r = 0; r < kBreakpointRows; ++r)
        if (rows_.Row(r).file == file)
            rows_.Row(r).line = 0;
}

void BreakpointManager::SetBreakpointLine(int line, int r, int op)
{
    if (!ValidRow(r))
        return;
    const Guard guard(lock_);
    BreakpointRow& row = rows_.Row(r);
    switch (op) {
    // The saved line is written first, then the fall-through sets the current line to the same
    // value.
    case kSetRowAndSavedLine:
        row.savedLine = line;
        [[fallthrough]];
    case kSetRowLine:
        row.line = line;
        break;
    case kClearRowLine:
        row.line = 0;
        break;
    case kRestoreSavedRowLine:
        // A row set with keepSavedLine has a saved line of 0, so restoring it takes the row out of
        // the table.
        row.line = row.savedLine;
        break;
    case kRowLineDeleted:
        row.line = 0;
        ++linesDeleted_;
        break;
    default:
        break;
    }
}

void BreakpointManager::UpdateBreakpointFileNumbers(bool buildSucceeded)
{
    const Guard guard(lock_);
    // This assigns rather than counts down, so one successful build binds the rows however often
    // they were raised as unbound.
    breakpointsUnbound_ = buildSucceeded ? 0 : 1;
    for (BreakpointFile& file : rows_.Files())
        file.sourceIndex = SourceIndexOrNotInBuild(display_.FindSourceFileIndex(file.path));
}

RevalidationResult BreakpointManager::RevalidateRows()
{
    RevalidationResult result;
    bool disabled = false;
    {
        const Guard guard(lock_);
        // What waited is placed now with every other row.
        pending_.clear();
        // Reading and zeroing together means each deletion is reported by one revalidation only.
        const bool deleted = std::exchange(linesDeleted_, 0) > 0;
        disabled = PlaceRows();
        // The call stands left of the ||, so the emulator gets its rows even when PlaceRows has
        // already disabled some.
        if (run_->luEmulatorMode)
            disabled = PlaceRowsOnEmulator() || disabled;
        if (disabled || deleted)
            result = kRowNotPlaced;
        else if (attributesChanged_ && (run_->luEmulatorMode || run_->usbIceConnected))
            result = kAttributesChanged;
        else
            result = kAllPlaced;
    }
    if (disabled)
        display_.MarkBreakpointsInDocs(-1);
    return result;
}

bool BreakpointManager::PlaceRows()
{
    attributesChanged_ = false;
    const bool luSource = run_->luSourceActive != 0 && luInfo_;
    // The Lu marks are cleared first because the loop below sets them again through a toggle.
    if (luSource)
        luInfo_->ClearBreakpoints();
    bool failed = false;
    for (int r = 0; r < kBreakpointRows; ++r) {
        BreakpointRow& row = rows_.Row(r);
        if (!row.Used() || !row.enabled)
            continue;
        // Every reason for not placing a row ends the same way: it is disabled and stays in the
        // table.
        if (PlaceRowOnTarget(r) != Placement::kPlaced) {
            row.enabled = false;
            failed = true;
            continue;
        }
        LuLineEntry position;
        if (luSource && luInfo_->SourceOfAsmLine(static_cast<uint32_t>(row.line), position)) {
            int slot = r + 1;
            // The column is the middle of the statement less one: columns 5 to 12 give 17 / 2 - 1
            // = 7 in integer division.
            luInfo_->ToggleBreakpoint(position.asmLine, (position.startColumn + position.endColumn) / 2 - 1,
                                      position.luLine - 1, slot);
        }
    }
    return failed;
}

bool BreakpointManager::PlaceRowsOnEmulator()
{
    attributesChanged_ = false;
    bool failed = false;
    for (int r = 0; r < kBreakpointRows; ++r) {
        BreakpointRow& row = rows_.Row(r);
        if (!row.Used() || !row.enabled)
            continue;
        const int source = rows_.SourceIndexOf(row);
        // A row stays enabled only if both target_ and luTarget_ take it. The slot kept is the one
        // from target_; the emulator's answer is only tested for being positive.
        if (PlaceRowOnTarget(r) != Placement::kPlaced || source == kNotInBuild ||
            luTarget_->PlaceBreakpointAtLine(source, row.line) <= 0) {
            row.enabled = false;
            failed = true;
        }
    }
    return failed;
}

void BreakpointManager::ClearBreakpointTable()
{
    {
        const Guard guard(lock_);
        rows_.Clear();
        linesDeleted_ = 0;
    }
    display_.MarkBreakpointsInDocs(-1);
}

bool BreakpointManager::CountTriggerHit(int slot)
{
    const Guard guard(lock_);
    for (int r = 0; r < kBreakpointRows; ++r) {
        BreakpointRow& row = rows_.Row(r);
        if (!row.Used() || !row.enabled || row.type != kCountTrigger || row.slot != slot)
            continue;
        // With count 3 the first two stops answer false and the third resets hits and answers
        // true, so the cycle starts over.
        if (++row.hits < row.count)
            return false;
        row.hits = 0;
        return true;
    }
    // A slot without an enabled count trigger is an ordinary breakpoint, and the run stays
    // stopped.
    return true;
}

bool BreakpointManager::CountsHits() const
{
    const Guard guard(lock_);
    for (int r = 0; r < kBreakpointRows; ++r) {
        const BreakpointRow& row = rows_.Row(r);
        if (row.Used() && row.enabled && row.type == kCountTrigger)
            return true;
    }
    return false;
}

void BreakpointManager::BeginTargetWork()
{
    const Guard guard(lock_);
    // A counter rather than a flag, so that an inner Begin and End pair does not hand the target
    // back early.
    ++targetWork_;
}

void BreakpointManager::PlacePendingChanges()
{
    std::vector<int> disabled;
    {
        const Guard guard(lock_);
        // The rows are collected under the lock and their documents marked after it.
        disabled = PlaceChanges();
    }
    for (int r : disabled)
        display_.MarkBreakpointsInDocs(r);
}

void BreakpointManager::EndTargetWork()
{
    // The queue is placed while this worker still counts as the driver. The call takes the lock
    // itself, so it must come before the guard.
    PlacePendingChanges();
    const Guard guard(lock_);
    if (targetWork_ > 0)
        --targetWork_;
}

// A row that cannot be placed now is disabled, as a revalidation would.
std::vector<int> BreakpointManager::PlaceChanges()
{
    std::vector<int> disabled;
    // The queue is emptied before the loop and worked through in order, so a clear followed by a
    // set on the same line ends with the breakpoint placed.
    for (const TargetChange& change : std::exchange(pending_, {})) {
        if (!change.place) {
            change.target->ClearBreakpointAtLine(change.sourceFile, change.line);
            continue;
        }
        BreakpointRow& row = rows_.Row(change.row);
        // The row may have been removed, disabled or moved since it was queued; such a change is
        // dropped.
        if (!row.Used() || !row.enabled || row.line != change.line)
            continue;
        const int answer = change.target->PlaceBreakpointAtLine(change.sourceFile, change.line);
        if (answer > 0) {
            row.slot = static_cast<uint8_t>(answer);
        } else {
            row.enabled = false;
            disabled.push_back(change.row);
        }
    }
    return disabled;
}

// A single break goes to the hardware; a count trigger too, where the runs
// report the stops so that the hits can be counted (not on the Lu emulator).
Placement BreakpointManager::PlaceRowOnTarget(int r)
{
    BreakpointRow& row = rows_.Row(r);
    // These refusals come before the target is called, so a refused row uses up no slot.
    if (!row.hardware)
        return Placement::kSoftware;
    if (row.type == kCountTrigger && !LineTarget().CountsBreakHits())
        return Placement::kNotCounted;
    if (row.type != kSingleBreak && row.type != kCountTrigger)
        return Placement::kNoCode;
    const int source = rows_.SourceIndexOf(row);
    // A file outside the build counts as a line without code, and the target is not asked.
    const int answer = source == kNotInBuild ? 0 : target_->PlaceBreakpointAtLine(source, row.line);
    if (answer <= 0)
        return answer < 0 ? Placement::kNoSlot : Placement::kNoCode;
    row.slot = static_cast<uint8_t>(answer);
    // A newly placed count trigger counts from zero.
    row.hits = 0;
    return Placement::kPlaced;
}

void BreakpointManager::RemoveRowFromTarget(int r)
{
    const Guard guard(lock_);
    RemoveFromTarget(r);
}

void BreakpointManager::RemoveFromTarget(int r)
{
    const BreakpointRow& row = rows_.Row(r);
    // Outside emulator mode a software row was never placed, so there is nothing to clear.
    if (!row.hardware && !run_->luEmulatorMode)
        return;
    BreakpointTarget& target = LineTarget();
    const int source = rows_.SourceIndexOf(row);
    if (TargetDriven())
        pending_.push_back({&target, false, r, source, row.line});
    else
        target.ClearBreakpointAtLine(source, row.line);
}

Placement BreakpointManager::ApplyRowToTarget(int r)
{
    const Guard guard(lock_);
    return Apply(r);
}

Placement BreakpointManager::Apply(int r)
{
    const Placement placed = PlaceRowOnTarget(r);
    // Apply only ever switches a row off; the caller must have enabled it beforehand.
    if (placed != Placement::kPlaced)
        rows_.Row(r).enabled = false;
    return placed;
}

void BreakpointManager::SetRowEnabled(int r, bool enabled)
{
    {
        const Guard guard(lock_);
        BreakpointRow& row = rows_.Row(r);
        if (!IsBound()) {
            row.enabled = enabled;
        } else if (row.enabled && !enabled) {
            row.enabled = false;
            RemoveFromTarget(r);
        } else if (!row.enabled && enabled) {
            // Set before Apply, which takes it back if the placement fails.
            row.enabled = true;
            Apply(r);
        }
    }
    display_.MarkBreakpointsInDocs(r);
}

void BreakpointManager::SetRowHardware(int r, bool hardware)
{
    {
        const Guard guard(lock_);
        BreakpointRow& row = rows_.Row(r);
        if (!IsBound() || !row.enabled) {
            row.hardware = hardware;
        } else {
            // The removal must see the old flag, since RemoveFromTarget skips software rows.
            // Changing an enabled, bound row to software then ends with it disabled, as Apply
            // answers kSoftware.
            RemoveFromTarget(r);
            row.hardware = hardware;
            Apply(r);
        }
    }
    display_.MarkBreakpointsInDocs(r);
}

bool BreakpointManager::SetRowCount(int r, int count)
{
    // The upper bound is what the row's one-byte count can hold.
    if (count < 2 || count > 255)
        return false;
    const Guard guard(lock_);
    BreakpointRow& row = rows_.Row(r);
    row.count = static_cast<uint8_t>(count);
    row.hits = 0;
    return true;
}

Placement BreakpointManager::SetRowType(int r, BreakpointType type)
{
    const Guard guard(lock_);
    BreakpointRow& row = rows_.Row(r);
    // The same type answers kPlaced without touching the target, even for a disabled row.
    if (row.type == type)
        return Placement::kPlaced;
    if (!IsBound() || !row.enabled) {
        row.type = type;
        return Placement::kPlaced;
    }
    RemoveFromTarget(r);
    row.type = type;
    return Apply(r);
}

void BreakpointManager::RemoveRow(int r)
{
    {
        const Guard guard(lock_);
        // Cleared while the row still has its line, which tells the target what to clear.
        if (IsBound())
            RemoveFromTarget(r);
        rows_.Row(r).line = 0;
    }
    display_.MarkBreakpointsInDocs(r);
}

// The target offers no hardware choice, no validation and no enable hook,
// so a bound row that is not an enabled hardware one cannot be enabled here.
int BreakpointManager::CheckBoxMode(int r)
{
    const Guard guard(lock_);
    BreakpointRow& row = rows_.Row(r);
    int mode = 0;
    // An unbound row always gets mode 2, because UseHardwareByDefault is true. A bound one gets 2
    // only when it is enabled and hardware, otherwise 0.
    if (!IsBound())
        mode = UseHardwareByDefault() ? 2 : 3;
    else if (row.enabled && row.hardware)
        mode = 2;
    // Asking for the mode also changes the row to match it: mode 0 disables the row, mode 2 makes
    // it hardware.
    switch (mode) {
    case 0:
        row.enabled = false;
        row.hardware = UseHardwareByDefault();
        break;
    case 2:
        row.hardware = true;
        break;
    case 3:
        row.hardware = false;
        break;
    default:
        break;
    }
    return mode;
}

} // namespace debugger
