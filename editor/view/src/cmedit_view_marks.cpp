// Bookmarks, the breakpoint toggle, what the margin and the lines show,
// and the enabled state of the view's commands.
#include "editor/cmedit_view.h"

#include "editor/cmedit_doc.h"
#include "editor/display_columns.h"
#include "editor/editor_caption.h"
#include "editor/keyword_hash.h"
#include "editor/line_marks.h"
#include "editor/margin_icons.h"
#include "editor/output_pane.h"
#include "editor/view_command_ids.h"
#include "editor/view_environment.h"

#include "platform/message_box.h"
#include "platform/no_case.h"

#include <climits>
#include <filesystem>

namespace editor {

// Tries every line once, beginning with `from` itself and wrapping round the ends. If no line has
// a bookmark, caret and view stay as they were. In an empty document the loop doesn't run, so
// there is no division by zero.
void CMEditView::MoveToBookmark(int from, int step)
{
    const int lines = document_.LineCount();
    for (int i = 0; i < lines; ++i) {
        const int line = ((from + step * i) % lines + lines) % lines;
        if (document_.Line(line).flags & kLineBookmark) {
            buffer_.ClearSelection();
            buffer_.SetCaret({line, 0});
            stickyColumn_ = 0;
            firstColumn_ = 0;
            CentreLine(line);
            return;
        }
    }
}

// Starts below the caret, so a bookmark on the caret's own line is found last, after a full round.
void CMEditView::NextBookmark()
{
    MoveToBookmark(buffer_.Caret().line + 1, 1);
}

void CMEditView::PreviousBookmark()
{
    const TextPosition caret = buffer_.Caret();
    // Inside a line, that line's own bookmark is the nearest one back. At column 0, where
    // MoveToBookmark leaves the caret, the search starts one line higher; otherwise repeated calls
    // would stay on the same bookmark.
    MoveToBookmark(caret.column != 0 ? caret.line : caret.line - 1, -1);
}

void CMEditView::ToggleBookmark()
{
    const int line = buffer_.Caret().line;
    if (line >= document_.LineCount())
        return;
    // The exclusive or flips the bookmark bit alone and keeps the line's other flags.
    document_.SetLineFlags(line, document_.Line(line).flags ^ kLineBookmark);
    document_.NotifyRepaint();
}

void CMEditView::ClearBookmarks()
{
    for (int line = 0; line < document_.LineCount(); ++line)
        if (document_.Line(line).flags & kLineBookmark)
            document_.SetLineFlags(line, document_.Line(line).flags & ~kLineBookmark);
    document_.NotifyRepaint();
}

// Toggles the breakpoint through the debugger and changes the line's mark only according to its
// answer. An .LU source takes a detour: its position is translated to a line of the .Asm file, and
// the breakpoint is toggled there. Lines and columns are counted from 0 in the view but from 1 in
// the debugger's source positions, hence the + 1.
void CMEditView::ToggleBreakpoint()
{
    if (document_.LineCount() == 0)
        return;
    EditDebugger& debugger = environment_.Debugger();
    const CellPosition caret = Caret();
    std::filesystem::path path(document_.PathName());
    const bool luSource = platform::EqualsNoCase(path.extension().string(), ".LU");
    int slot = static_cast<int>(QueryLineMarks(document_, caret.line, kQueryBreakpoint));
    int result;
    if (!luSource) {
        // Both paths set the flag before toggling, so that a value left by the other kind of
        // source doesn't carry over.
        debugger.SetLuBreakpointFlag(false);
        result = debugger.ToggleBreakpointAtLine(path.string(), caret.line + 1, slot, document_.IsModified());
    } else {
        debugger.SetLuBreakpointFlag(true);
        const uint32_t asmLine = debugger.AsmLineOfSource(static_cast<uint32_t>(caret.line + 1),
                                                          static_cast<uint32_t>(caret.column + 1));
        // Replaces the slot read from the line's marks, since this breakpoint is looked up by its
        // assembler line.
        slot = debugger.GetBreakpointSlot(asmLine);
        result = debugger.ToggleBreakpointAtLine(path.replace_extension(".Asm").string(), static_cast<int>(asmLine),
                                                 slot, document_.IsModified());
        // The .LU list follows only when the toggle took effect on a known assembler line. Column
        // and line are passed counted from 0 here, which is how MarginIcons compares them when
        // CollectMarginMarks reads them back.
        if (asmLine != 0 && (result == kBreakpointSet || result == kBreakpointRemoved))
            debugger.ToggleLuBreakpoint(asmLine, static_cast<uint32_t>(caret.column),
                                        static_cast<uint32_t>(caret.line), slot);
    }
    switch (result) {
    case kBreakpointSet:
        // An .LU line gets no mark of its own, because the margin shows its breakpoints from the
        // debugger's list.
        if (!luSource)
            SetLineMark(document_, caret.line, static_cast<uint32_t>(slot), kBreakpointLane);
        document_.NotifyRepaint();
        break;
    case kBreakpointRemoved:
        SetLineMark(document_, caret.line, 0, kBreakpointLane);
        document_.NotifyRepaint();
        break;
    case kNoBreakpointRowFree:
        platform::ShowMessage("Too much breakpoints !!!", kEditorCaption, platform::kMsgIconWarning);
        break;
    case kNoCodeOnLine:
        platform::ShowMessage("Can't break here !!!", kEditorCaption, platform::kMsgIconWarning);
        break;
    case kNoDebugger:
        platform::ShowMessage(kNoDebuggerText, kEditorCaption, platform::kMsgIconWarning);
        break;
    default: break;
    }
}

bool CMEditView::ShowsLuBreakpoints() const
{
    const std::string source = environment_.Debugger().LuSourcePath();
    return !source.empty() && platform::PathEqualsNoCase(source, document_.PathName());
}

// Once the debugger drops its statement flag, statementShown_ is cleared as well, so the mark
// doesn't return merely because the flag is raised again. This is why the method can't be const.
std::optional<CellPosition> CMEditView::StatementMark()
{
    if (statementShown_ && !environment_.Debugger().StatementFlag())
        statementShown_ = false;
    if (!statementShown_)
        return std::nullopt;
    return statement_;
}

// Gathers the debugger's state in one go, so that MarginIcons can test any line against the same
// snapshot.
MarginMarks CMEditView::CollectMarginMarks()
{
    EditDebugger& debugger = environment_.Debugger();
    MarginMarks marks;
    marks.debugger = debugger.GetMarkedLines(document_.SourceIndex());
    marks.pcMarker = debugger.PcLineMarker();
    if (const std::optional<CellPosition> statement = StatementMark())
        marks.statementLine = statement->line;
    marks.luView = ShowsLuBreakpoints();
    if (marks.luView) {
        uint32_t column = 0;
        uint32_t line = 0;
        // Each successful call fills column and line with one breakpoint; the loop runs until the
        // debugger answers false.
        while (debugger.NextLuBreakpoint(column, line))
            marks.luBreakpoints.push_back({static_cast<int>(line), static_cast<int>(column)});
    }
    return marks;
}

// Several icons can apply to one line, and they are returned in the order of the tests below.
// `line` is an index from 0, while edit.number is the number the line carries, with 0 for none.
std::vector<int> CMEditView::MarginIcons(int line, const MarginMarks& marks) const
{
    std::vector<int> icons;
    const EditLine& edit = document_.Line(line);
    if (edit.flags & kLineBookmark)
        icons.push_back(kIconBookmark);
    // In an .LU view the breakpoints come from marks.luBreakpoints further down, so the line's own
    // slot is passed over.
    if (const uint32_t slot = QueryLineMarks(document_, line, kQueryBreakpoint); slot != 0 && !marks.luView)
        icons.push_back(environment_.Debugger().BreakpointGlyph(static_cast<int>(slot)));
    if (QueryLineMarks(document_, line, kQueryAll) & 0x7)
        icons.push_back(kIconMessage);
    // The test for a number above 0 keeps lines without one from matching a debugger position.
    if (edit.number > 0 && edit.number == marks.debugger.programCounter) {
        if (marks.pcMarker & kPcMarkerStatus)
            icons.push_back(kIconRunStatus);
        if (marks.pcMarker & kPcMarkerRunError)
            icons.push_back(kIconRunError);
        icons.push_back(kIconProgramCounter);
    }
    // The statement's line is counted from 1, the index from 0.
    if (marks.statementLine == line + 1)
        icons.push_back(kIconProgramCounter);
    if (edit.number > 0 && edit.number == marks.debugger.trace)
        icons.push_back(kIconTrace);
    // The loop doesn't stop at a match: two breakpoints at different columns of one line give two
    // icons.
    for (const MarginMarks::LuMark& mark : marks.luBreakpoints)
        if (mark.line == line)
            icons.push_back(kIconBreakpoint);
    return icons;
}

// A long line is laid out and coloured from its saved place before the
// view's first column to the view's last, with a margin so that a word cut
// there keeps its colour.
constexpr int kColourMargin = 256;

// Expands the line to display cells, works out which of them are selected, then colours them as
// source or as pane output. For a long line only a slice is expanded, and from.column records
// where its first cell lies in the full line.
PaintedLine CMEditView::PaintLine(int line) const
{
    const EditLine edit = document_.Line(line);
    const TextEncoding encoding = document_.LineEncoding(line);
    std::string_view shown = edit.text;
    LinePlace from{0, 0, {0, LineStartState(edit.flags)}};
    if (LinePlaces::IsLong(shown)) {
        from = places_.AtColumn(line, std::max(0, firstColumn_ - 1)); // glyphs start a cell early
        // Counted from the start of the line: with first column 1000 and 80 visible columns the
        // slice ends at 1000 + 80 + 256 = 1336.
        const int endColumn = firstColumn_ + std::max(visibleColumns_, 1) + kColourMargin;
        shown = shown.substr(static_cast<size_t>(from.byte));
        // The front was cut off above, so from.column goes along to keep the tab stops where they
        // are in the full line. Snap::Right takes in a character that straddles the end.
        shown = shown.substr(0, static_cast<size_t>(ByteColumnAt(shown, endColumn, document_.TabSize(), encoding,
                                                                 Snap::Right, from.column)));
    }
    ExpandedLine expanded = ExpandLine(shown, document_.TabSize(), encoding, from.column);
    PaintedLine painted{std::move(expanded.cells), std::move(expanded.characters), encoding, {}, from.column};
    LineSelection selection;
    if (buffer_.HasSelection()) {
        const TextPosition anchor = buffer_.Anchor();
        const TextPosition caret = buffer_.Caret();
        const TextPosition start = std::min(anchor, caret);
        const TextPosition end = std::max(anchor, caret);
        // Line mode selects the first and last lines whole too; otherwise only the lines strictly
        // between them are whole.
        if (buffer_.LineMode() || (line > start.line && line < end.line)) {
            selection.whole = line >= start.line && line <= end.line;
        } else {
            selection.start = line == start.line ? DisplayColumn(line, start.column) : line == end.line ? 0 : INT_MAX;
            selection.end = line == end.line ? DisplayColumn(line, end.column) : line == start.line ? INT_MAX : 0;
        }
    }
    if (colouring_) {
        // Cells before the restart (inside a tab or a wide character) take
        // the colour of the first run.
        const size_t skip = static_cast<size_t>(from.restart.column - from.column);
        // The min keeps substr from throwing when the restart lies beyond the expanded cells.
        painted.colours = ColourSourceCells(std::string_view(painted.expanded).substr(std::min(skip, painted.expanded.size())),
                                            edit.flags, from.restart, selection, environment_.Keywords());
        std::vector<ColourRun>& runs = painted.colours.runs;
        // The runs were counted from the restart. With from.column 1000 and restart 1003 they move
        // right by 3, and the first run is then stretched back over cells 0 to 2. Its length must
        // grow before its start is set to 0.
        for (ColourRun& run : runs)
            run.start += static_cast<int>(skip);
        if (!runs.empty()) {
            runs.front().length += runs.front().start;
            runs.front().start = 0;
        }
    } else {
        // The current message outranks a bookmark on the same line.
        const PaneLineKind kind = pane_ && line == pane_->CurrentMessageLine() ? PaneLineKind::CurrentMessage
                                  : edit.flags & kLineBookmark                ? PaneLineKind::Bookmarked
                                                                              : PaneLineKind::Plain;
        const PaneMessageLine message = edit.number == 0             ? PaneMessageLine::None
                                        : edit.flags & kLineWarning ? PaneMessageLine::Warning
                                                                    : PaneMessageLine::Message;
        painted.colours = ColourPaneLine(painted.expanded, message, kind, selection, from.column);
    }
    return painted;
}

// An empty result means that the command isn't one this view decides on, which differs from false,
// a known command that is disabled.
std::optional<bool> CMEditView::CommandEnabled(int id, bool focused, bool clipboardHasText) const
{
    switch (id) {
    case ID_EDIT_SELECT_ALL:
    case ID_EDIT_FIND:
    case ID_PREV_BOOKMARK:
    case ID_NEXT_BOOKMARK:
    case ID_CLEAR_BOOKMARKS:
    case ID_TOGGLE_BOOKMARK: return focused;
    case ID_EDIT_REPLACE: return focused && editable_;
    case ID_EDIT_COPY: return focused && buffer_.HasSelection();
    case ID_EDIT_CUT: return focused && buffer_.HasSelection() && editable_;
    case ID_EDIT_PASTE: return focused && editable_ && clipboardHasText;
    case ID_EDIT_UNDO: return focused && editable_ && buffer_.CanUndo();
    case ID_EDIT_REDO: return focused && editable_ && buffer_.CanRedo();
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_PREVIEW: return true;
    default: return std::nullopt;
    }
}

} // namespace editor
