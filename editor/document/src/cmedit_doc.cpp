/*
 * Holds a document's text and keeps what depends on it in step: lexer states, long-line marks,
 * registered positions, marker slots, undo and the modified counters. An edit changes the line
 * store, tells observers of the edit, moves the positions and then reports a span of lines, which
 * is held back while an edit group is open. Lexing is lazy: lines above lexedTo_ carry the state
 * they start in, and settled_ remembers lines further down whose states may still be right.
 * Reading a line through Line brings the lexing up to it. Marker slots and edit counters belong to
 * the DocumentSet, so they are given back when text or document goes.
 */
#include "editor/cmedit_doc.h"

#include "editor/document_marks.h"
#include "editor/document_set.h"
#include "editor/line_lexer.h"

#include "assembler/source_file_list.h"

#include <algorithm>
#include <utility>

namespace editor {

CMEditDoc::CMEditDoc(DocumentSet& set, int blockLines)
    : set_(set), blockLines_(blockLines), lines_(blockLines)
{
    set_.Register(this);
}

CMEditDoc::~CMEditDoc()
{
    // The slots live in the set's shared table and are known only from the flags of these lines,
    // so they go back while the lines still exist.
    ReleaseAllSlots();
    set_.Unregister(this);
}

bool CMEditDoc::OnNewDocument()
{
    // Must come before Replace, which drops the old lines and with them the slot numbers in their
    // flags.
    ReleaseAllSlots();
    LineStore lines(blockLines_);
    // An empty document still has one line, so the position {0, 0} that Replace gives out is on a
    // real line.
    lines.AppendLine({});
    Replace(std::move(lines));
    lexes_ = true;
    sourceIndex_ = -1;
    nextLineNumber_ = 0;
    protectionWord_ = 0;
    encoding_ = TextEncoding::CodePage936;
    return true;
}

void CMEditDoc::OnCloseDocument()
{
    ClearDocumentMarks(*this, path_);
    UpdateModifiedState(kClosing);
}

void CMEditDoc::SetTitle(std::string_view title, std::string_view saveExtension)
{
    titleFallback_ = title;
    saveExtension_ = saveExtension;
    UpdateModifiedState(kTitleOnly);
}

// Swaps in a whole new text and resets what was tied to the old one. Observers hear OnTextReplaced
// last, when the new state is complete.
void CMEditDoc::Replace(LineStore lines)
{
    lines_ = std::move(lines);
    ++revision_;
    lexedTo_ = 0;
    settled_.Clear();
    longLines_.Clear();
    tabSize_ = kDefaultTabSize;
    undo_.Reset();
    for (TextPosition* position : positions_)
        *position = {0, 0};
    // A span still waiting is in coordinates of the old text, so it is dropped; OnTextReplaced
    // stands in for it.
    spanPending_ = false;
    for (DocumentObserver* observer : observers_)
        observer->OnTextReplaced();
}

// Records that lines [first, oldEnd) became [first, newEnd). Within a group, successive changes
// merge into one span that covers them all.
void CMEditDoc::NoteChange(int first, int oldEnd, int newEnd)
{
    ++revision_;
    if (!spanPending_) {
        span_ = {first, oldEnd, newEnd};
        spanPending_ = true;
    } else {
        // Both spans in the coordinates between the two changes: the one so far
        // ends at span_.newEnd, the new one covers [first, oldEnd).
        const int end = std::max(span_.newEnd, oldEnd);
        span_.oldEnd = end - (span_.newEnd - span_.oldEnd);
        span_.newEnd = end + (newEnd - oldEnd);
        span_.first = std::min(span_.first, first);
    }
    // Outside a group the span goes out at once; EndEditGroup then finds the depth at 0 and leaves
    // it there.
    if (groupDepth_ == 0)
        EndEditGroup();
}

void CMEditDoc::NoteEdit(const TextEdit& edit)
{
    for (DocumentObserver* observer : observers_)
        observer->OnTextEdited(edit);
}

// Only the end of the outermost group delivers the span; inner ends just lower the depth.
void CMEditDoc::EndEditGroup()
{
    if (groupDepth_ > 0 && --groupDepth_ > 0)
        return;
    if (!spanPending_)
        return;
    // Cleared and copied before the calls, so that an observer that edits the text starts a new
    // span instead of growing this one.
    spanPending_ = false;
    const LineSpanChange change = span_;
    for (DocumentObserver* observer : observers_)
        observer->OnLinesChanged(change);
}

void CMEditDoc::InsertText(TextPosition at, std::string_view bytes)
{
    if (bytes.empty())
        return;
    const int length = static_cast<int>(bytes.size());
    // Measured before the insertion, because the long-line marks need the column within the old
    // text.
    const int column = std::clamp(at.column, 0, static_cast<int>(lines_.Text(at.line).size()));
    lines_.InsertText(at.line, at.column, bytes);
    longLines_.Edited(at.line, column, 0, length, lines_.Text(at.line).size());
    settled_.TextChanged(at.line);
    NoteEdit({at, 0});
    // A position exactly at the insertion point stays in front of the new text: 3 bytes put in at
    // column 5 move column 6 to 9 and leave 5 alone.
    for (TextPosition* position : positions_)
        if (position->line == at.line && position->column > at.column)
            position->column += length;
    NoteChange(at.line, at.line + 1, at.line + 1);
}

void CMEditDoc::RemoveText(TextPosition at, int count)
{
    const int length = static_cast<int>(lines_.Text(at.line).size());
    // The count is cut to what the line still holds after the column; at or past the end nothing
    // is left and no change is reported.
    count = std::min(count, length - at.column);
    if (count <= 0)
        return;
    lines_.RemoveText(at.line, at.column, count);
    longLines_.Edited(at.line, at.column, count, 0, lines_.Text(at.line).size());
    settled_.TextChanged(at.line);
    NoteEdit({at, 0});
    // Positions inside the removed part fall back to its start: with 4 bytes removed at column 2,
    // column 5 becomes 2 and column 8 becomes 4.
    for (TextPosition* position : positions_)
        if (position->line == at.line && position->column > at.column)
            position->column = std::max(at.column, position->column - count);
    NoteChange(at.line, at.line + 1, at.line + 1);
}

void CMEditDoc::SplitLine(TextPosition at)
{
    const int length = static_cast<int>(lines_.Text(at.line).size());
    longLines_.Split(at.line, std::clamp(at.column, 0, length), length);
    lines_.SplitLine(at.line, at.column);
    NoteEdit({at, 1});
    // The lines below: lexed when read, until the lexing meets those lexed before in their state.
    const int lexed = lexedTo_;
    if (at.column == 0) {
        settled_.LineInserted(at.line);
        lexedTo_ = std::min(lexedTo_, at.line);
        settled_.Keep(at.line + 1, lexed + 1);
    } else {
        settled_.TextChanged(at.line);
        settled_.LineInserted(at.line + 1);
        lexedTo_ = std::min(lexedTo_, at.line + 1);
        settled_.Keep(at.line + 2, lexed + 1);
    }
    for (TextPosition* position : positions_) {
        // A position at the split column stays at the end of the upper line, except at column 0,
        // where it goes down with the text.
        if (position->line > at.line || (position->line == at.line && at.column == 0))
            ++position->line;
        else if (position->line == at.line && position->column > at.column)
            *position = {at.line + 1, position->column - at.column};
    }
    NoteChange(at.line, at.line + 1, at.line + 2);
}

void CMEditDoc::JoinLine(int line)
{
    if (line + 1 >= lines_.LineCount())
        return;
    // Both lengths are read before the store joins the lines, as the border between them is gone
    // afterwards.
    const int joinColumn = static_cast<int>(lines_.Text(line).size());
    longLines_.Join(line, joinColumn, static_cast<int>(lines_.Text(line + 1).size()));
    // Two lines become one, so the slot in the flags that the store hands back is released.
    ReleaseSlot(lines_.JoinLine(line));
    NoteEdit({{line, joinColumn}, -1});
    const int lexed = lexedTo_;
    if (joinColumn == 0) {
        settled_.LineRemoved(line);
        lexedTo_ = std::min(lexedTo_, line);
        settled_.Keep(line, lexed - 1);
    } else {
        settled_.TextChanged(line);
        settled_.LineRemoved(line + 1);
        lexedTo_ = std::min(lexedTo_, line + 1);
        settled_.Keep(line + 1, lexed - 1);
    }
    for (TextPosition* position : positions_) {
        if (position->line == line + 1)
            *position = {line, joinColumn + position->column};
        else if (position->line > line + 1)
            --position->line;
    }
    NoteChange(line, line + 2, line + 1);
}

// Lexes as far as the line first, so the flags returned hold a current lexer state when the
// document lexes at all.
EditLine CMEditDoc::Line(int index) const
{
    LexThrough(index);
    return lines_.Line(index);
}

// The lexer state after `line`, which must hold the state it starts in.
uint32_t CMEditDoc::StateAfter(int line) const
{
    const EditLine before = lines_.Line(line);
    return StateAfter(line, before.text, before.flags & kLexerStateMask);
}

// A long line's state comes from the marks along it, so an edit costs what is near it.
uint32_t CMEditDoc::StateAfter(int line, std::string_view text, uint32_t startState) const
{
    if (!lexes_)
        return LexerStateAfter(text, startState, LineEncoding(line));
    return longLines_.StateAfter(line, text, startState, LineEncoding(line));
}

// Extends the lexed part through `line`. The first line starts in state 0, each later one in the
// state its predecessor leaves. Documents with lexes_ off keep their flags as they are.
void CMEditDoc::LexThrough(int line) const
{
    if (!lexes_ || line < lexedTo_)
        return;
    uint32_t state = lexedTo_ > 0 ? StateAfter(lexedTo_ - 1) : 0;
    for (int index = lexedTo_; index <= line; ++index) {
        const EditLine current = lines_.Line(index);
        if (settled_.Holds(index) && (current.flags & kLexerStateMask) == state) {
            // Met in its state: the settled lines down to their end hold.
            lexedTo_ = settled_.End();
            settled_.Clear();
            if (lexedTo_ > line)
                return;
            // One before the first line not settled, because the loop's increment follows; the
            // state is taken from the last settled line.
            index = lexedTo_ - 1;
            state = StateAfter(index);
            continue;
        }
        lines_.SetFlags(index, (current.flags & ~kLexerStateMask) | state);
        state = StateAfter(index, current.text, state);
    }
    lexedTo_ = line + 1;
    settled_.DropBefore(lexedTo_);
}

// Relexes `line` and the `added` lines after it, then reports the lines whose look may have
// changed. Work past them ends at the first line: either its state agrees and the rest holds, or
// the rest is left to LexThrough.
void CMEditDoc::RelexFrom(int line, int added)
{
    const int count = lines_.LineCount();
    if (line < 0 || line >= count)
        return;
    const int mustEnd = std::min(count, line + added + 1);
    if (line >= lexedTo_) {
        NoteChange(line, mustEnd, mustEnd); // lexed when read
        return;
    }
    uint32_t state = line > 0 ? StateAfter(line - 1) : 0;
    int index = line;
    for (; index < lexedTo_; ++index) {
        const EditLine current = lines_.Line(index);
        if (index >= mustEnd && (current.flags & kLexerStateMask) == state)
            break;
        lines_.SetFlags(index, (current.flags & ~kLexerStateMask) | state);
        if (index >= mustEnd) {
            // The state changed below the edit: the rest waits until it is read.
            settled_.Keep(index + 1, lexedTo_);
            lexedTo_ = index + 1;
            // Any line further down may now read differently, so the reported span reaches the end
            // of the document.
            index = count;
            break;
        }
        state = StateAfter(index, current.text, state);
    }
    // The lexed part ended inside the edited lines; the span still covers them, and they are lexed
    // when read.
    if (index == lexedTo_ && index < mustEnd)
        index = mustEnd;
    NoteChange(line, index, index);
}

TextEncoding CMEditDoc::LineEncoding(int line) const
{
    if (!encodingPerLine_)
        return encoding_;
    // Detected afresh from the line's bytes on each call, so the answer follows edits to the line.
    EncodingDetector detector;
    detector.Feed(lines_.Text(line));
    return detector.Result();
}

void CMEditDoc::AddObserver(DocumentObserver* observer)
{
    observers_.push_back(observer);
}

void CMEditDoc::RemoveObserver(DocumentObserver* observer)
{
    std::erase(observers_, observer);
}

void CMEditDoc::RegisterPosition(TextPosition* position)
{
    positions_.push_back(position);
}

void CMEditDoc::UnregisterPosition(TextPosition* position)
{
    std::erase(positions_, position);
}

void CMEditDoc::NotifyRepaint()
{
    for (DocumentObserver* observer : observers_)
        observer->OnRepaint();
}

// Reached through undo pushes and steps, not through InsertText and its like. The flag concerns
// project sources only, the breakpoints any document.
void CMEditDoc::NoteSourceEdited()
{
    if (InProject())
        set_.counters.sourcesSavedFlag = true;
    set_.Breakpoints().RaiseBreakpointsUnbound();
}

void CMEditDoc::PushUndo(UndoRecord record)
{
    NoteSourceEdited();
    // Only block moves and replace-all keep their positions; for other kinds they would just take
    // memory in the undo list.
    if (record.kind != kUndoBlockMoved && record.kind != kUndoReplaceAll)
        record.positions.clear();
    // Asked before the push, which moves the undo list off the saved point.
    if (undo_.AtSaved())
        UpdateModifiedState(kLeftSavedState);
    undo_.Push(std::move(record));
}

UndoRecord* CMEditDoc::ExtendableUndoRecord()
{
    // Extending the record before the saved state would change the text
    // without leaving that state.
    if (!undo_.CanUndo() || undo_.AtSaved())
        return nullptr;
    return &undo_.Previous();
}

// Steps back and returns the record for the caller to apply. FinishUndoStep belongs after it,
// since that is where arriving at the saved state is noticed.
const UndoRecord& CMEditDoc::StepUndo()
{
    if (undo_.AtSaved())
        UpdateModifiedState(kLeftSavedState);
    NoteSourceEdited();
    return undo_.StepBack();
}

const UndoRecord& CMEditDoc::StepRedo()
{
    if (undo_.AtSaved())
        UpdateModifiedState(kLeftSavedState);
    NoteSourceEdited();
    return undo_.StepForward();
}

void CMEditDoc::FinishUndoStep()
{
    if (undo_.AtSaved())
        UpdateModifiedState(kBackToSavedState);
}

// Moves the modified flag and the set's shared counters together, then rebuilds the title and
// tells the observers.
void CMEditDoc::UpdateModifiedState(ModifiedChange change)
{
    EditCounters& counters = set_.counters;
    switch (change) {
    case kTitleOnly:
        break;
    case kLeftSavedState:
        ++counters.modifiedDocCount;
        counters.buildChangeCount += InProject() ? 2 : 1;
        modified_ = true;
        break;
    case kBackToSavedState:
        --counters.modifiedDocCount;
        if (InProject())
            --counters.buildChangeCount;
        modified_ = false;
        RenumberLines();
        break;
    case kSavedInProject:
    case kReloaded:
        if (InProject())
            counters.sourcesSavedFlag = true;
        // A modified document was already counted as a build change when it left its saved state;
        // an unmodified project source is counted here.
        if (modified_) {
            --counters.modifiedDocCount;
            modified_ = false;
        } else if (InProject()) {
            ++counters.buildChangeCount;
            ++counters.savedUnmodifiedCount;
        }
        break;
    case kSavedOutsideProject:
        if (modified_) {
            --counters.modifiedDocCount;
            modified_ = false;
        }
        break;
    case kFirstOpen:
        modified_ = false;
        break;
    case kClosing:
        if (modified_) {
            --counters.modifiedDocCount;
            if (InProject())
                --counters.buildChangeCount;
            modified_ = false;
        }
        // A closing document needs no new title, so observers are not called.
        return;
    }
    title_ = path_.empty() ? titleFallback_ : std::string(assembler::FileNameOnly(path_));
    if (modified_)
        title_ += " *";
    for (DocumentObserver* observer : observers_)
        observer->OnTitleChanged();
}

// Numbers the lines afresh. WriteBackLineMarks later uses these numbers to tell where each line
// has moved, so they must stay as they are between saves.
void CMEditDoc::RenumberLines()
{
    lines_.RenumberLines();
    nextLineNumber_ = lines_.LineCount() + 1;
}

void CMEditDoc::ReleaseSlot(uint32_t flags)
{
    // Slot 0 means that the line has no marker.
    if (const int slot = static_cast<int>(flags & kLineSlotMask); slot != 0)
        set_.markers.Release(slot);
}

void CMEditDoc::ReleaseAllSlots()
{
    for (const LineStore::MarkedLine& marked : lines_.MarkedLines()) {
        set_.markers.Release(marked.slot);
        // The slot bits are cleared as well, so a second call finds nothing to release twice.
        lines_.SetFlags(marked.line, lines_.Line(marked.line).flags & ~kLineSlotMask);
    }
}

} // namespace editor
