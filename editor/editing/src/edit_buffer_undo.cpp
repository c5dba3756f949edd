// Pushing edits onto the document's undo ring, and replaying them backward
// (Undo) and forward (Redo).
#include "editor/edit_buffer.h"

#include "editor/cmedit_doc.h"

#include <utility>

namespace editor {

void EditBuffer::PushUndo(int kind, std::string text, std::string text2, std::vector<TextPosition> positions)
{
    document_.PushUndo(UndoRecord{kind, std::move(positions), caret_, std::move(text), std::move(text2)});
}

bool EditBuffer::CanUndo() const
{
    return document_.CanUndo();
}

bool EditBuffer::CanRedo() const
{
    return document_.CanRedo();
}

void EditBuffer::Undo()
{
    Step(false);
}

void EditBuffer::Redo()
{
    Step(true);
}

void EditBuffer::Step(bool forward)
{
    if (forward ? !document_.CanRedo() : !document_.CanUndo())
        return;
    CMEditDoc::EditGroup group(document_);
    ClearSelection();
    trailBytesDue_ = 0;
    const UndoRecord record = forward ? document_.StepRedo() : document_.StepUndo();
    Replay(record, forward);
    document_.FinishUndoStep();
}

// The record's text is not compared with the document's: the ring is only
// ever replayed in order. Positions are kept inside the text, so that a
// record that no longer fits removes only what is there.
void EditBuffer::Replay(const UndoRecord& record, bool forward)
{
    auto at = [this](TextPosition position) {
        SetCaret(position);
        return caret_;
    };
    // Takes `out` away at `position` and puts `in` there.
    auto replace = [&](TextPosition position, const std::string& out, const std::string& in) {
        at(position);
        DeleteText(out);
        InsertText(in);
    };
    const TextPosition caret = at(record.caret);
    switch (record.kind) {
    case kUndoPunctuation:
    case kUndoSpace:
    case kUndoTab:
    case kUndoWord:
    case kUndoDoubleByte:
    case kUndoReplacement:
        if (forward) {
            replace(caret, record.text2, record.text);
        } else {
            replace(caret, record.text, record.text2);
            if (record.kind != kUndoReplacement)
                caret_ = caret;
        }
        break;
    case kUndoLineBreak:
        forward ? SplitLine() : JoinLine();
        break;
    case kUndoLinesJoined:
        forward ? JoinLine() : SplitLine();
        break;
    case kUndoCharsDeleted:
    case kUndoSelectionDeleted:
        forward ? DeleteText(record.text) : InsertText(record.text);
        break;
    case kUndoBlockMoved: {
        const TextPosition source = record.positions.empty() ? caret : record.positions.front();
        replace(forward ? source : caret, record.text, {});
        at(forward ? caret : source);
        InsertText(record.text);
        break;
    }
    case kUndoReplaceAll: {
        std::vector<TextPosition> places{caret};
        places.insert(places.end(), record.positions.begin(), record.positions.end());
        if (forward) {
            for (const TextPosition& place : places)
                replace(place, record.text2, record.text);
        } else {
            for (auto place = places.rbegin(); place != places.rend(); ++place)
                replace(*place, record.text, record.text2);
            caret_ = caret;
        }
        break;
    }
    default:
        break;
    }
}

} // namespace editor
