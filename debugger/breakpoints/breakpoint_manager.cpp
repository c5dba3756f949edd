#include "breakpoints/breakpoint_manager.h"

#include "lu_debug_info/lu_debug_info.h"

namespace debugger {
namespace {

bool ValidRow(int r)
{
    return r >= 0 && r < kBreakpointRows;
}

} // namespace

BreakpointTarget BreakpointManager::noTarget_;
const DebugRunState BreakpointManager::idleRun_;

ToggleAnswer BreakpointManager::ToggleBreakpointAtLine(std::string_view path, int line, int& slot, bool keepSavedLine)
{
    if (ValidRow(slot - 1)) {
        const int r = slot - 1;
        BreakpointRow& row = rows_.Row(r);
        if (!row.enabled)
            return SetRow(r, row.file, line, slot, keepSavedLine);
        if (Bound())
            RemoveRowFromTarget(r);
        row.line = 0;
        slot = 0;
        display_.RepaintDisassembly();
        return kToggleRemoved;
    }
    const int r = rows_.FirstFree();
    if (r < 0)
        return kToggleFull;
    int file = rows_.FindFile(path);
    if (file < 0) {
        if (rows_.Files().size() >= kBreakpointFiles && rows_.CompactFiles() >= kBreakpointFiles)
            return kToggleFull;
        file = static_cast<int>(rows_.Files().size());
        rows_.Files().push_back({std::string(path), SourceIndexOrNotInBuild(display_.FindSourceFileIndex(path))});
    }
    return SetRow(r, file, line, slot, keepSavedLine);
}

ToggleAnswer BreakpointManager::SetRow(int r, int file, int line, int& slot, bool keepSavedLine)
{
    int answer = UseHardwareByDefault() ? 1 : 0;
    if (Bound()) {
        const int source = rows_.Files()[static_cast<size_t>(file)].sourceIndex;
        answer = source == kNotInBuild ? 0 : LineTarget().PlaceBreakpointAtLine(source, line);
        if (answer <= 0) {
            if (answer < 0)
                return kToggleFull;
            if (slot != 0) {
                rows_.Row(r).line = 0;
                slot = 0;
                return kToggleRemoved;
            }
            return kToggleNoCode;
        }
    }
    BreakpointRow& row = rows_.Row(r);
    row = BreakpointRow{};
    row.file = file;
    row.line = line;
    row.savedLine = keepSavedLine ? 0 : line;
    row.enabled = true;
    row.hardware = answer != 0;
    row.slot = static_cast<uint8_t>(answer);
    slot = r + 1;
    display_.RepaintDisassembly();
    return kToggleSet;
}

int BreakpointManager::BreakpointGlyph(int slot) const
{
    if (!ValidRow(slot - 1))
        return 0;
    const BreakpointRow& row = rows_.Row(slot - 1);
    if (!row.enabled)
        return kGlyphDisabled;
    return UseHardwareByDefault() || row.hardware ? kGlyphHardware : kGlyphSoftware;
}

int BreakpointManager::BreakpointGlyphAt(int sourceFile, int line) const
{
    for (int r = 0; r < kBreakpointRows; ++r) {
        const BreakpointRow& row = rows_.Row(r);
        if (row.Used() && row.line == line && rows_.SourceIndexOf(row) == sourceFile)
            return BreakpointGlyph(r + 1);
    }
    return 0;
}

int BreakpointManager::NextBreakpointOfFile(std::string_view path, int& cursor, int& row) const
{
    if (path.empty())
        return 0;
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
            cursor = file | ((r + 1) << 16);
            row = r;
            return candidate.line;
        }
    }
    return 0;
}

void BreakpointManager::ClearBreakpointLinesOfFile(std::string_view path)
{
    const int file = rows_.FindFile(path);
    if (file < 0)
        return;
    for (int r = 0; r < kBreakpointRows; ++r)
        if (rows_.Row(r).file == file)
            rows_.Row(r).line = 0;
}

void BreakpointManager::SetBreakpointLine(int line, int r, int op)
{
    if (!ValidRow(r))
        return;
    BreakpointRow& row = rows_.Row(r);
    switch (op) {
    case 1:
        row.savedLine = line;
        [[fallthrough]];
    case 0:
        row.line = line;
        break;
    case 2:
        row.line = 0;
        break;
    case 3:
        row.line = row.savedLine;
        break;
    default:
        break;
    }
}

void BreakpointManager::UpdateBreakpointFileNumbers(bool buildSucceeded)
{
    breakpointsUnbound_ = buildSucceeded ? 0 : 1;
    for (BreakpointFile& file : rows_.Files())
        file.sourceIndex = SourceIndexOrNotInBuild(display_.FindSourceFileIndex(file.path));
}

RevalidationResult BreakpointManager::RevalidateRows()
{
    attributesChanged_ = false;
    const bool luSource = run_->luSourceActive != 0 && luInfo_;
    if (luSource)
        luInfo_->ClearBreakpoints();
    bool failed = false;
    for (int r = 0; r < kBreakpointRows; ++r) {
        BreakpointRow& row = rows_.Row(r);
        if (!row.Used() || !row.enabled)
            continue;
        if (!PlaceRowOnTarget(r)) {
            row.enabled = false;
            failed = true;
            continue;
        }
        LuLineEntry position;
        if (luSource && luInfo_->SourceOfAsmLine(static_cast<uint32_t>(row.line), position)) {
            int slot = r + 1;
            luInfo_->ToggleBreakpoint(position.asmLine, (position.startColumn + position.endColumn) / 2 - 1,
                                      position.luLine - 1, slot);
        }
    }
    if (run_->luEmulatorMode)
        return RevalidateOnEmulator();
    if (failed) {
        display_.MarkBreakpointsInDocs(-1);
        return kRowNotPlaced;
    }
    return attributesChanged_ && run_->usbIceConnected ? kAttributesChanged : kAllPlaced;
}

RevalidationResult BreakpointManager::RevalidateOnEmulator()
{
    attributesChanged_ = false;
    bool failed = false;
    for (int r = 0; r < kBreakpointRows; ++r) {
        BreakpointRow& row = rows_.Row(r);
        if (!row.Used() || !row.enabled)
            continue;
        const int source = rows_.SourceIndexOf(row);
        if (!PlaceRowOnTarget(r) || source == kNotInBuild || luTarget_->PlaceBreakpointAtLine(source, row.line) <= 0) {
            row.enabled = false;
            failed = true;
        }
    }
    if (failed) {
        display_.MarkBreakpointsInDocs(-1);
        return kRowNotPlaced;
    }
    return attributesChanged_ ? kAttributesChanged : kAllPlaced;
}

void BreakpointManager::ClearBreakpointTable()
{
    rows_.Clear();
    display_.MarkBreakpointsInDocs(-1);
}

bool BreakpointManager::CountTriggerHit(int slot)
{
    SlotEntry& entry = slotTable_[static_cast<size_t>(slot) & 0xFF];
    const BreakpointRow& row = rows_.Row(ValidRow(entry.row) ? entry.row : 0);
    if (++entry.hits < row.count)
        return false;
    entry.hits = 0;
    return true;
}

// Only a single break on the hardware is placed: the target answers no slot
// for software breakpoints and count triggers.
bool BreakpointManager::PlaceRowOnTarget(int r)
{
    BreakpointRow& row = rows_.Row(r);
    if (row.type != kSingleBreak || !row.hardware)
        return false;
    const int source = rows_.SourceIndexOf(row);
    const int answer = source == kNotInBuild ? 0 : target_->PlaceBreakpointAtLine(source, row.line);
    if (answer <= 0)
        return false;
    row.slot = static_cast<uint8_t>(answer);
    return true;
}

void BreakpointManager::RemoveRowFromTarget(int r)
{
    const BreakpointRow& row = rows_.Row(r);
    if (row.type == kSingleBreak && (row.hardware || run_->luEmulatorMode))
        LineTarget().ClearBreakpointAtLine(rows_.SourceIndexOf(row), row.line);
}

bool BreakpointManager::ApplyRowToTarget(int r)
{
    const bool placed = PlaceRowOnTarget(r);
    if (!placed)
        rows_.Row(r).enabled = false;
    return placed;
}

void BreakpointManager::SetRowEnabled(int r, bool enabled)
{
    BreakpointRow& row = rows_.Row(r);
    if (!Bound()) {
        row.enabled = enabled;
    } else if (row.enabled && !enabled) {
        row.enabled = false;
        RemoveRowFromTarget(r);
    } else if (!row.enabled && enabled) {
        row.enabled = true;
        ApplyRowToTarget(r);
    }
    display_.MarkBreakpointsInDocs(r);
}

void BreakpointManager::SetRowHardware(int r, bool hardware)
{
    BreakpointRow& row = rows_.Row(r);
    if (!Bound() || !row.enabled) {
        row.hardware = hardware;
    } else {
        RemoveRowFromTarget(r);
        row.hardware = hardware;
        ApplyRowToTarget(r);
    }
    display_.MarkBreakpointsInDocs(r);
}

bool BreakpointManager::SetRowCount(int r, int count)
{
    BreakpointRow& row = rows_.Row(r);
    if (count < 2 || count > 255)
        return false;
    row.count = static_cast<uint8_t>(count);
    if (Bound() && row.enabled && !row.hardware)
        slotTable_[row.slot].row = r;
    return true;
}

void BreakpointManager::SetRowType(int r, BreakpointType type)
{
    BreakpointRow& row = rows_.Row(r);
    if (row.type == type)
        return;
    if (Bound() && row.enabled) {
        RemoveRowFromTarget(r);
        row.type = type;
        ApplyRowToTarget(r);
    } else {
        row.type = type;
    }
}

void BreakpointManager::RemoveRow(int r)
{
    if (Bound())
        RemoveRowFromTarget(r);
    rows_.Row(r).line = 0;
    display_.MarkBreakpointsInDocs(r);
}

// The target offers no hardware choice, no validation and no enable hook,
// so a bound row that is not an enabled hardware one cannot be enabled here.
int BreakpointManager::CheckBoxMode(int r)
{
    BreakpointRow& row = rows_.Row(r);
    int mode = 0;
    if (!Bound())
        mode = UseHardwareByDefault() ? 2 : 3;
    else if (row.enabled && row.hardware)
        mode = 2;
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
