// Typing and deleting at the caret. Typed characters of one kind in a row
// make one undo step.
#include "editor/edit_buffer.h"

#include "editor/cmedit_doc.h"
#include "editor/word_kinds.h"

#include "platform/double_byte.h"

#include <cctype>

namespace editor {

namespace {

// How many bytes follow `lead` in its character.
int TrailBytesAfter(unsigned char lead, TextEncoding encoding)
{
    if (encoding == TextEncoding::CodePage936)
        return platform::IsDoubleByteLead(lead) ? 1 : 0;
    return lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
}

// The undo kind of a typed single-byte character; 0 for a control byte,
// which edits nothing.
int TypedKind(unsigned char c)
{
    switch (c) {
    case ' ': return kUndoSpace;
    case '\t': return kUndoTab;
    case '\r': return kUndoLineBreak;
    default: break;
    }
    if (std::isalnum(c) || c == '#' || c == '`' || c == '\'' || c == '"')
        return kUndoWord;
    return c > ' ' && c != 0x7F ? kUndoPunctuation : 0;
}

} // namespace

void EditBuffer::TypeChar(unsigned char c)
{
    CMEditDoc::EditGroup group(document_);
    const std::string typed(1, static_cast<char>(c));
    const bool trailByte = trailBytesDue_ > 0;
    const int trails = trailByte ? 0 : TrailBytesAfter(c, document_.LineEncoding(caret_.line));
    const int kind = trailByte || trails > 0 ? kUndoDoubleByte : TypedKind(c);
    if (kind == 0)
        return;
    trailBytesDue_ = trailByte ? trailBytesDue_ - 1 : trails;
    if (std::optional<std::string> replaced = GetSelectionText(true)) {
        // A lead byte goes in at once; its trail bytes extend this record.
        PushUndo(kUndoReplacement, typed, std::move(*replaced));
        InsertText(typed);
        return;
    }
    if (kind == kUndoLineBreak && overwrite_) {
        // In overwrite mode Enter only moves to the next line while there is one.
        if (caret_.line + 1 < document_.LineCount()) {
            const int first = FirstWordStart(document_.LineText(caret_.line + 1));
            caret_ = {caret_.line + 1, first == caret_.column ? 0 : first};
            return;
        }
        caret_.column = LineLength(caret_.line);
    }

    // A character of the same kind right behind the previous record's text
    // extends it; a trail byte always completes its lead byte's record.
    UndoRecord* previous = kind == kUndoTab || kind == kUndoLineBreak ? nullptr : document_.ExtendableUndoRecord();
    if (previous && (previous->kind == kind || trailByte) && previous->caret.line == caret_.line &&
        previous->caret.column == caret_.column - static_cast<int>(previous->text.size()))
        previous->text += typed;
    else
        PushUndo(kind, typed);

    if (kind == kUndoLineBreak) {
        SplitLine();
        return;
    }
    const bool overwrite = overwrite_ && !trailByte && caret_.column < LineLength(caret_.line);
    const std::string overwritten = InsertChars(typed, overwrite);
    if (UndoRecord* record = document_.ExtendableUndoRecord())
        record->text2 += overwritten;
}

void EditBuffer::Backspace(bool word)
{
    CMEditDoc::EditGroup group(document_);
    trailBytesDue_ = 0;
    if (RemoveSelection())
        return;
    if (caret_.column == 0) {
        if (caret_.line == 0)
            return;
        caret_ = {caret_.line - 1, LineLength(caret_.line - 1)};
        PushUndo(kUndoLinesJoined, {});
        JoinLine();
        return;
    }
    const std::string_view text = document_.LineText(caret_.line);
    const TextEncoding encoding = document_.LineEncoding(caret_.line);
    const int from =
        word ? PreviousWordStart(text, caret_.column, encoding) : PreviousCharStart(text, caret_.column, encoding);
    const int count = caret_.column - from;
    caret_.column = from;
    PushUndo(kUndoCharsDeleted, DeleteChars(count));
}

void EditBuffer::Delete(bool word)
{
    CMEditDoc::EditGroup group(document_);
    trailBytesDue_ = 0;
    if (RemoveSelection())
        return;
    if (caret_.column >= LineLength(caret_.line)) {
        if (caret_.line + 1 >= document_.LineCount())
            return;
        PushUndo(kUndoLinesJoined, {});
        JoinLine();
        return;
    }
    const std::string_view text = document_.LineText(caret_.line);
    const TextEncoding encoding = document_.LineEncoding(caret_.line);
    const int count = word ? NextWordStart(text, caret_.column, encoding) - caret_.column
                           : CharLengthAt(text, caret_.column, encoding);
    PushUndo(kUndoCharsDeleted, DeleteChars(count));
}

} // namespace editor
