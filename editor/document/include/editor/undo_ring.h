// The undo ring of a document: 1024 records, the valid ones from `oldest` up
// to `end`; records before `current` can be undone, those from it can be
// redone. `saved` is `current` at the last open or save, -1 once that
// record was overwritten; the document is unmodified exactly at it.
#pragma once

#include "editor/text_position.h"

#include <string>
#include <vector>

namespace editor {

enum UndoKind : int {
    kUndoPunctuation = 1,
    kUndoSpace = 2,
    kUndoTab = 3,
    kUndoWord = 4,
    kUndoDoubleByte = 5,
    kUndoLineBreak = 6,   // Enter
    kUndoLinesJoined = 7, // Delete or Backspace at a line end
    kUndoCharsDeleted = 8,
    kUndoSelectionDeleted = 9,
    kUndoReplacement = 10,
    kUndoBlockMoved = 11, // a drag and drop within the view
    kUndoReplaceAll = 12,
};

struct UndoRecord {
    int kind = 0;
    // Kind 11: the source of the moved block; kind 12: every place after the first.
    std::vector<TextPosition> positions;
    TextPosition caret;  // where the edit took place
    std::string text;    // inserted text, or the text a deletion removed
    std::string text2;   // the text replaced or overwritten
};

class UndoRing {
public:
    static constexpr int kSize = 1024;

    void Reset() { oldest_ = end_ = current_ = saved_ = 0; }
    void MarkSaved() { saved_ = current_; }
    bool AtSaved() const { return current_ == saved_; }
    bool CanUndo() const { return current_ != oldest_; }
    bool CanRedo() const { return current_ != end_; }

    // Stores the record at `current` and moves past it; what could be redone
    // is dropped, and the oldest record when the ring is full.
    void Push(UndoRecord record);
    // The record before `current`; only while CanUndo.
    UndoRecord& Previous() { return records_[static_cast<size_t>(Wrap(current_ - 1))]; }
    // Moves `current` back and answers the record to undo; only while CanUndo.
    const UndoRecord& StepBack();
    // Answers the record to redo and moves `current` past it; only while CanRedo.
    const UndoRecord& StepForward();

private:
    static int Wrap(int index) { return (index % kSize + kSize) % kSize; }

    std::vector<UndoRecord> records_ = std::vector<UndoRecord>(kSize);
    int oldest_ = 0;
    int end_ = 0;
    int current_ = 0;
    int saved_ = 0;
};

} // namespace editor
