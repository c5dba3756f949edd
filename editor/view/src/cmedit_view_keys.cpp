// The keys of a view: the Ctrl shortcuts that lead to commands, the
// navigation keys with the selection following Shift, and typed bytes.
#include "editor/cmedit_view.h"

#include "editor/cmedit_doc.h"
#include "editor/view_command_ids.h"
#include "editor/view_environment.h"
#include "editor/word_kinds.h"

#include <algorithm>

namespace editor {

namespace {

// A result of 0 means that the letter has no command, which lets the callers test the number
// itself. Only capital letters match: 'a' gives 0.
int CtrlLetterCommand(char letter)
{
    switch (letter) {
    case 'A': return ID_EDIT_SELECT_ALL;
    case 'C': return ID_EDIT_COPY;
    case 'F': return ID_EDIT_FIND;
    case 'H': return ID_EDIT_REPLACE;
    case 'V': return ID_EDIT_PASTE;
    case 'X': return ID_EDIT_CUT;
    case 'Y': return ID_EDIT_REDO;
    case 'Z': return ID_EDIT_UNDO;
    default: return 0;
    }
}

bool MovesCaret(ViewKey key)
{
    switch (key) {
    case ViewKey::PageUp:
    case ViewKey::PageDown:
    case ViewKey::End:
    case ViewKey::Home:
    case ViewKey::Left:
    case ViewKey::Right:
    case ViewKey::Up:
    case ViewKey::Down: return true;
    default: return false;
    }
}

} // namespace

// Tells beforehand whether KeyDown will handle the key, without doing anything. Its cases must
// stay in step with KeyDown and NavigationKey: Insert, Delete and Backspace count only in an
// editable view, and Ctrl+Shift skips the shortcut table in both.
bool CMEditView::TakesKey(const KeyPress& press) const
{
    if (press.ctrl && !press.shift) {
        switch (press.key) {
        case ViewKey::Tab:
        case ViewKey::F6:
        case ViewKey::F4: return true;
        case ViewKey::Letter: return CtrlLetterCommand(press.letter) != 0;
        default: break;
        }
    }
    switch (press.key) {
    case ViewKey::Insert:
    case ViewKey::Delete:
    case ViewKey::Backspace: return editable_;
    case ViewKey::Shift:
    case ViewKey::F2:
    case ViewKey::Swallowed: return true;
    default: return MovesCaret(press.key);
    }
}

// Commands are handed back in the outcome and not run here. A Ctrl+letter without a command is
// refused at once and never reaches NavigationKey.
KeyOutcome CMEditView::KeyDown(const KeyPress& press)
{
    if (press.ctrl && !press.shift) {
        switch (press.key) {
        case ViewKey::Tab:
        case ViewKey::F6: return {true, ID_NEXT_WINDOW};
        case ViewKey::F4: return {true, 0, true};
        case ViewKey::Letter:
            if (const int command = CtrlLetterCommand(press.letter))
                return {true, command};
            return {};
        default: break;
        }
    }
    return NavigationKey(press);
}

// Works in three stages: fix the anchor, move the caret, then rebuild the selection from that
// anchor to the new caret. A case that ends in break goes on to the selection and scrolling steps
// at the bottom; one that returns skips them.
KeyOutcome CMEditView::NavigationKey(const KeyPress& press)
{
    const bool movesCaret = MovesCaret(press.key);
    const bool lineMode = buffer_.HasSelection() && buffer_.LineMode();
    TextPosition anchor = buffer_.Anchor();
    if (movesCaret) {
        // A plain move drops the selection. With Shift, an existing selection keeps its anchor,
        // and without one the anchor is the caret as it stands before the move, so it has to be
        // taken here.
        if (!press.shift)
            buffer_.ClearSelection();
        else if (!buffer_.HasSelection())
            anchor = buffer_.Caret();
    }
    // A copy from before the move; the cases below work out their targets from it while the
    // buffer's own caret changes.
    const TextPosition caret = buffer_.Caret();
    const std::string_view text = LineText(caret.line);
    const int length = static_cast<int>(text.size());
    KeyOutcome outcome{true};
    switch (press.key) {
    case ViewKey::PageUp:
    case ViewKey::PageDown:
        if (press.ctrl)
            break;
        {
            const int step = (press.key == ViewKey::PageUp ? -1 : 1) * (fullLines_ - 1);
            SetFirstLine(firstLine_ + step);
            MoveVertically(caret.line + step);
        }
        break;
    case ViewKey::End:
        if (press.ctrl)
            buffer_.SetCaret({LastLine(), static_cast<int>(LineText(LastLine()).size())});
        else
            buffer_.SetCaret({caret.line, length});
        // Moves along a line record the new display column; the vertical cases leave stickyColumn_
        // alone, so a run of them can keep to one column.
        stickyColumn_ = Caret().column;
        break;
    case ViewKey::Home:
        if (press.ctrl) {
            buffer_.SetCaret({0, 0});
        } else {
            const int first = FirstWordStart(text);
            // Home alternates between the first word and column 0. With an indent of 4, a caret at
            // column 10 goes to 4, then to 0, then to 4 again.
            buffer_.SetCaret({caret.line, caret.column == first ? 0 : first});
        }
        stickyColumn_ = Caret().column;
        break;
    case ViewKey::Left:
        // From column 0 the caret passes to the end of the line above, or with Ctrl to the start
        // of that line's last word. At the very start of the text neither branch applies and the
        // caret stays.
        if (caret.column == 0 && caret.line > 0) {
            const std::string_view previous = LineText(caret.line - 1);
            const int end = static_cast<int>(previous.size());
            buffer_.SetCaret({caret.line - 1,
                              press.ctrl ? PreviousWordStart(previous, end, document_.LineEncoding(caret.line - 1)) : end});
        } else if (caret.column > 0) {
            const TextEncoding encoding = document_.LineEncoding(caret.line);
            buffer_.SetCaret({caret.line, press.ctrl ? PreviousWordStart(text, caret.column, encoding)
                                                     : PreviousCharStart(text, caret.column, encoding)});
        }
        stickyColumn_ = Caret().column;
        break;
    case ViewKey::Right:
        if (caret.column >= length && caret.line < LastLine()) {
            buffer_.SetCaret({caret.line + 1, press.ctrl ? FirstWordStart(LineText(caret.line + 1)) : 0});
        } else if (caret.column < length) {
            // The encoding belongs to the line, and the step is a whole character, so the caret
            // doesn't stop between the bytes of one.
            const TextEncoding encoding = document_.LineEncoding(caret.line);
            buffer_.SetCaret({caret.line, press.ctrl ? NextWordStart(text, caret.column, encoding)
                                                     : caret.column + CharLengthAt(text, caret.column, encoding)});
        }
        stickyColumn_ = Caret().column;
        break;
    case ViewKey::Up:
        if (press.ctrl && firstLine_ > 0) {
            SetFirstLine(firstLine_ - 1);
            if (caret.line >= firstLine_ + fullLines_)
                MoveVertically(firstLine_ + fullLines_ - 1);
        } else if (caret.line > 0) {
            MoveVertically(caret.line - 1);
        }
        break;
    case ViewKey::Down:
        if (press.ctrl && firstLine_ + fullLines_ <= LastLine()) {
            SetFirstLine(firstLine_ + 1);
            if (caret.line < firstLine_)
                MoveVertically(firstLine_);
        } else if (caret.line < LastLine()) {
            MoveVertically(caret.line + 1);
        }
        break;
    case ViewKey::Insert:
        if (!editable_)
            return {};
        if (press.ctrl)
            return {true, ID_EDIT_COPY};
        if (press.shift)
            return {true, ID_EDIT_PASTE};
        // The buffer doesn't learn of the change here; TypeBytes passes the mode on before it
        // types.
        environment_.overwrite = !environment_.overwrite;
        return outcome;
    case ViewKey::Delete:
    case ViewKey::Backspace:
        if (!editable_)
            return {};
        // Shift+Backspace counts as handled but carries command 0 and deletes nothing.
        if (press.shift)
            return {true, press.key == ViewKey::Delete ? ID_EDIT_CUT : 0};
        if (press.key == ViewKey::Delete)
            buffer_.Delete(press.ctrl);
        else
            buffer_.Backspace(press.ctrl);
        stickyColumn_ = Caret().column;
        break;
    case ViewKey::Shift:
        // An existing selection is left untouched, so its anchor is still there for the Shift
        // moves that follow.
        if (!buffer_.HasSelection()) {
            buffer_.SetSelection(buffer_.Caret(), buffer_.Caret());
            buffer_.ClearSelection();
        }
        return outcome;
    case ViewKey::F2:
        if (press.ctrl && press.shift)
            ClearBookmarks();
        else if (press.ctrl)
            ToggleBookmark();
        else if (press.shift)
            PreviousBookmark();
        else
            NextBookmark();
        return outcome;
    case ViewKey::Swallowed: return outcome;
    default: return {};
    }
    if (movesCaret && press.shift)
        buffer_.SetSelection(anchor, buffer_.Caret(), lineMode);
    NormaliseSelection();
    BringCaretIntoView();
    return outcome;
}

void CMEditView::TypeBytes(std::string_view bytes)
{
    if (!editable_)
        return;
    // The mode is kept in environment_, so it is handed over afresh before each batch of bytes.
    buffer_.SetOverwrite(environment_.overwrite);
    for (char byte : bytes)
        buffer_.TypeChar(static_cast<unsigned char>(byte));
    stickyColumn_ = Caret().column;
    BringCaretIntoView();
}

void CMEditView::BackTab()
{
    const CellPosition caret = Caret();
    const int tabSize = std::max(1, document_.TabSize());
    // Finds the nearest tab stop left of the caret; no text is removed. With tabs of 4, column 9
    // gives 8 and column 8 gives 7 - 3 = 4. At column 0 the outer max keeps the result from going
    // negative.
    const int stop = std::max(0, (caret.column - 1) - (caret.column - 1) % tabSize);
    buffer_.ClearSelection();
    SetCaretCell({caret.line, stop}, false);
    BringCaretIntoView();
}

} // namespace editor
