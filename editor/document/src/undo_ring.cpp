/*
 * Keeps undo and redo records in a ring. Steps move current_ across the records, and a push after
 * undoing drops the redoable ones by pulling end_ back. The step functions check nothing, so
 * callers ask CanUndo or CanRedo first.
 */
#include "editor/undo_ring.h"

#include <utility>

namespace editor {

void UndoRing::Push(UndoRecord record)
{
    records_[static_cast<size_t>(current_)] = std::move(record);
    current_ = Wrap(current_ + 1);
    if (current_ == saved_)
        saved_ = -1; // the saved state's record is about to be overwritten
    end_ = current_;
    // Meeting end_ would look like an empty ring, so the oldest record is given up.
    if (oldest_ == end_)
        oldest_ = Wrap(oldest_ + 1);
}

const UndoRecord& UndoRing::StepBack()
{
    current_ = Wrap(current_ - 1);
    return records_[static_cast<size_t>(current_)];
}

const UndoRecord& UndoRing::StepForward()
{
    const UndoRecord& record = records_[static_cast<size_t>(current_)];
    current_ = Wrap(current_ + 1);
    return record;
}

} // namespace editor
