/*
 * Carries breakpoints and message positions between the tables that list them and the marks on a
 * document's lines. A marked line names a slot in its flags, and the slot, in the set's shared
 * marker table, holds a value per lane: the table row plus 1, or 0 for no mark. Remarking goes
 * from tables to lines. Since the marks travel with the lines during editing, syncing and saving
 * go the other way and read the new line numbers from them. Lines count from 0 in the document and
 * from 1 in the tables.
 */
#include "editor/document_marks.h"

#include "editor/cmedit_doc.h"
#include "editor/document_set.h"
#include "editor/line_marks.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace editor {

namespace {

// The breakpoint table seen as a list of marks.
class BreakpointMarks : public LineMarkSource {
public:
    explicit BreakpointMarks(BreakpointTable& table) : table_(table) {}

    int NextLine(std::string_view path, int& cursor, int& entry) override
    {
        return table_.NextBreakpointOfFile(path, cursor, entry);
    }
    // A breakpoint whose line lies past the end of the text has nothing to stand on, so its row is
    // told that the line is gone.
    void LineBeyondEnd(int row) override { table_.SetBreakpointLine(0, row, BreakpointTable::kLineDeleted); }

private:
    BreakpointTable& table_;
};

void MarkBreakpointLane(CMEditDoc& document, std::string_view path)
{
    BreakpointMarks marks(document.Set().Breakpoints());
    MarkDocumentLines(document, path, marks, kBreakpointLane);
}

void MarkMessageLane(CMEditDoc& document, std::string_view path, MessageLane lane)
{
    MarkDocumentLines(document, path, document.Set().messageLists[lane], LaneOf(lane));
}

// Calls `visit` with each line that holds a slot, and the slot; the visit
// may change the line's flags.
template <typename Visit> void ForEachMarkedLine(const CMEditDoc& document, Visit visit)
{
    for (const LineStore::MarkedLine& marked : document.Lines().MarkedLines())
        visit(marked.line, marked.slot);
}

// The rows of the file's breakpoints, in table order.
std::vector<int> BreakpointRowsOf(BreakpointTable& table, std::string_view path)
{
    std::vector<int> rows;
    int cursor = 0;
    for (int row = 0; table.NextBreakpointOfFile(path, cursor, row) != 0;)
        rows.push_back(row);
    return rows;
}

// The file's rows take the lines their marks stand on (`mode` 0 or 1); a
// row whose mark went with its line is told so.
void TakeBreakpointLinesFromMarks(CMEditDoc& document, std::string_view path, BreakpointTable::LineMode mode)
{
    BreakpointTable& table = document.Set().Breakpoints();
    const MarkerSlotTable& markers = document.Set().markers;
    // Starts with all rows of the file; those found on a mark are struck off, and the rest have
    // lost their line.
    std::vector<int> unmarked = BreakpointRowsOf(table, path);
    table.ClearBreakpointLinesOfFile(path);
    ForEachMarkedLine(document, [&](int line, int slot) {
        if (const uint32_t mark = markers.Lane(slot, kBreakpointLane)) {
            table.SetBreakpointLine(line + 1, static_cast<int>(mark) - 1, mode);
            std::erase(unmarked, static_cast<int>(mark) - 1);
        }
    });
    for (int row : unmarked)
        table.SetBreakpointLine(0, row, BreakpointTable::kLineDeleted);
}

} // namespace

// Places the marks of all lanes from the tables. OnOpenDocument calls it after the new text is in,
// whose lines have no slots yet.
void RemarkDocument(CMEditDoc& document, std::string_view path)
{
    MarkBreakpointLane(document, path);
    for (int lane = 0; lane < kMessageLaneCount; ++lane)
        MarkMessageLane(document, path, static_cast<MessageLane>(lane));
}

void RemarkMessageLane(CMEditDoc& document, MessageLane lane)
{
    MarkMessageLane(document, document.PathName(), lane);
}

void MarkDocBreakpoints(CMEditDoc& document)
{
    MarkBreakpointLane(document, document.PathName());
    document.NotifyRepaint();
}

void SyncBreakpointsFromDoc(CMEditDoc& document)
{
    TakeBreakpointLinesFromMarks(document, document.PathName(), BreakpointTable::kSetLine);
}

// Every row of the file returns to its saved line, also one whose line an
// unsaved edit deleted.
void ClearDocumentMarks(CMEditDoc& document, std::string_view path)
{
    BreakpointTable& table = document.Set().Breakpoints();
    MarkerSlotTable& markers = document.Set().markers;
    for (int row : BreakpointRowsOf(table, path))
        table.SetBreakpointLine(0, row, BreakpointTable::kRestoreSavedLine);
    ForEachMarkedLine(document, [&](int line, int slot) {
        markers.Release(slot);
        // The line must forget its slot once released, as the table may give that slot to another
        // line.
        document.SetLineFlags(line, document.Line(line).flags & ~kLineSlotMask);
    });
}

// Runs on a save under the same name, before the lines are renumbered: it still needs the numbers
// of the last save.
void WriteBackLineMarks(CMEditDoc& document, std::string_view path)
{
    DocumentSet& set = document.Set();
    TakeBreakpointLinesFromMarks(document, path, BreakpointTable::kSetSavedLine);
    // Cleared first, so a message whose marked line was deleted does not keep its old line number.
    for (OutputMsgList& list : set.messageLists)
        list.ClearFileLines(path);
    ForEachMarkedLine(document, [&](int line, int slot) {
        for (int lane = 0; lane < kMessageLaneCount; ++lane)
            if (const uint32_t mark = set.markers.Lane(slot, LaneOf(static_cast<MessageLane>(lane))))
                set.messageLists[static_cast<size_t>(lane)].SetLineOfMarker(static_cast<int>(mark) - 1, line + 1);
    });
    if (!set.Assembler().HasBuildInformation() || !document.InProject())
        return;
    std::vector<uint32_t> lineMap(static_cast<size_t>(document.NextLineNumber()), 0);
    document.Lines().ForEachLine([&](int line, const EditLine& edit) {
        if (edit.number > 0 && edit.number < document.NextLineNumber())
            lineMap[static_cast<size_t>(edit.number)] = static_cast<uint32_t>(line + 1);
    });
    set.Assembler().RemapSourceLines(document.SourceIndex(), lineMap);
}

} // namespace editor
