/*
 * Attaches marks to document lines. A line's flags carry the number of a slot in a table shared by
 * the document set, and that slot packs one value per lane, so several kinds of mark can sit on
 * one line. Setting a mark takes a slot when the line has none, and clearing the last non-zero
 * lane gives it back. MarkDocumentLines empties a lane and fills it again from a source of line
 * entries; the query functions only read.
 */
#include "editor/line_marks.h"

#include "editor/cmedit_doc.h"
#include "editor/document_set.h"

#include <vector>

namespace editor {

int GetLineMarkerSlot(CMEditDoc& document, int line)
{
    const EditLine& edit = document.Line(line);
    if (edit.MarkerSlot() != 0)
        return edit.MarkerSlot();
    const int slot = document.Set().markers.Allocate();
    // The slot bits are zero at this point, so OR is enough to store the number. With a full table
    // the slot is 0 and the line's flags stay as they were.
    if (slot != 0)
        document.SetLineFlags(line, edit.flags | static_cast<uint32_t>(slot));
    return slot;
}

void SetLineMark(CMEditDoc& document, int line, uint32_t value, MarkLane lane)
{
    MarkerSlotTable& markers = document.Set().markers;
    if (value == 0) {
        const EditLine& edit = document.Line(line);
        const int slot = edit.MarkerSlot();
        if (slot == 0)
            return;
        markers.SetLane(slot, lane, 0);
        // The whole word is tested, not just this lane: a line that still has a mark in another
        // lane must keep its slot.
        if (markers.Value(slot) == 0) {
            markers.Release(slot);
            document.SetLineFlags(line, edit.flags & ~kLineSlotMask);
        }
        return;
    }
    if (const int slot = GetLineMarkerSlot(document, line))
        markers.SetLane(slot, lane, value);
}

uint32_t QueryLineMarks(const CMEditDoc& document, int line, int query)
{
    const int slot = document.Line(line).MarkerSlot();
    if (slot == 0)
        return 0;
    const MarkerSlotTable& markers = document.Set().markers;
    auto isCurrent = [&](int lane) -> uint32_t {
        const MessageLane messageLane = static_cast<MessageLane>(lane);
        return static_cast<int>(markers.Lane(slot, LaneOf(messageLane))) == markers.CurrentMark(messageLane);
    };
    if (query >= 0 && query < kMessageLaneCount)
        return isCurrent(query);
    const uint32_t breakpoint = markers.Lane(slot, kBreakpointLane);
    if (query == kQueryBreakpoint)
        return breakpoint;
    // Bits 0 to 2 tell whether each message lane is the current one; the breakpoint value starts
    // at bit 3. With the third message lane current and breakpoint value 5 the result is 4 | 40 =
    // 44.
    return isCurrent(0) | isCurrent(1) << 1 | isCurrent(2) << 2 | breakpoint << 3;
}

int FindMarkedLine(const CMEditDoc& document, int query)
{
    for (const LineStore::MarkedLine& marked : document.Lines().MarkedLines())
        if (QueryLineMarks(document, marked.line, query) != 0)
            return marked.line;
    return -1;
}

void MarkDocumentLines(CMEditDoc& document, std::string_view path, LineMarkSource& source, MarkLane lane)
{
    MarkerSlotTable& markers = document.Set().markers;
    for (const LineStore::MarkedLine& marked : document.Lines().MarkedLines())
        SetLineMark(document, marked.line, 0, lane);
    int cursor = 0;
    int entry = 0;
    // The source counts lines from 1, so 0 can end the walk, while a negative line is passed over.
    for (int line; (line = source.NextLine(path, cursor, entry)) != 0;) {
        if (line < 0)
            continue;
        if (line > document.LineCount()) {
            source.LineBeyondEnd(entry);
            continue;
        }
        const int slot = GetLineMarkerSlot(document, line - 1);
        if (slot == 0)
            continue;
        // The lane holds entry + 1, which keeps 0 free for "no mark". If entries 0 and 2 name the
        // same line, entry 0 stores 1, then entry 2 finds that 1 and is told to share marker 0.
        if (const uint32_t marked = markers.Lane(slot, lane)) {
            source.ShareMark(entry, static_cast<int>(marked) - 1);
        } else {
            markers.SetLane(slot, lane, static_cast<uint32_t>(entry) + 1);
            source.ShareMark(entry, entry);
        }
    }
}

} // namespace editor
