/*
 * Turns a view's editing commands into changes of the document's lines. Commands such as Paste and
 * Drop group their changes, push one undo record while the caret stands where the change starts,
 * and go through the line primitives, which edit the document and then relex from the first line
 * touched. The caret and the anchor are registered with the document, so edits can move them; the
 * longer primitives therefore work on a local copy of the position. Lines and columns count from
 * 0, except for the line number given to InsertTextAtLine.
 */
#include "editor/edit_buffer.h"

#include "editor/cmedit_doc.h"
#include "editor/word_kinds.h"

#include <algorithm>

namespace editor {

namespace {

// The pieces of a text between its line breaks: CR LF, LF or CR alone, so
// that text from Linux programs keeps its lines.
std::vector<std::string_view> SplitAtBreaks(std::string_view text)
{
    // There is one piece more than there are breaks, so the result is not empty even for an empty
    // text: "a\r\nb\n" gives "a", "b" and "". The pieces are views into `text` and live no longer
    // than it does.
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        pieces.push_back(text.substr(start, i - start));
        // CR LF is one break; without this step it would leave an empty piece between the two
        // bytes.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

int Length(std::string_view text)
{
    return static_cast<int>(text.size());
}

} // namespace

// The document gets the addresses of these two members, so the buffer must stay where it is until
// the destructor takes them back.
EditBuffer::EditBuffer(CMEditDoc& document) : document_(document)
{
    document_.RegisterPosition(&caret_);
    document_.RegisterPosition(&anchor_);
}

EditBuffer::~EditBuffer()
{
    document_.UnregisterPosition(&anchor_);
    document_.UnregisterPosition(&caret_);
}

int EditBuffer::LineLength(int line) const
{
    return Length(document_.LineText(line));
}

void EditBuffer::SetCaret(TextPosition caret)
{
    caret.line = std::clamp(caret.line, 0, std::max(0, document_.LineCount() - 1));
    if (document_.LineCount() == 0) {
        caret_ = {0, 0};
        return;
    }
    const std::string_view text = document_.LineText(caret.line);
    // The column behind the last byte is allowed; it is the end of the line.
    caret.column = std::clamp(caret.column, 0, Length(text));
    // Looking back from one column further finds the start of the character that covers the
    // column: the second byte of a pair at 3 and 4 goes to 3, while a column already on a start
    // stays.
    if (caret.column < Length(text))
        caret.column = PreviousCharStart(text, caret.column + 1, document_.LineEncoding(caret.line));
    caret_ = caret;
    // A caret set anew ends a half typed character; the next byte starts a new one.
    trailBytesDue_ = 0;
}

void EditBuffer::SetSelection(TextPosition anchor, TextPosition caret, bool lineMode)
{
    // Both ends go through SetCaret to get the same limits. The caret comes second, because the
    // first call overwrites it.
    SetCaret(anchor);
    anchor_ = caret_;
    SetCaret(caret);
    selecting_ = true;
    lineMode_ = lineMode;
}

TextRange EditBuffer::SelectionRange() const
{
    TextRange range{std::min(anchor_, caret_), std::max(anchor_, caret_)};
    if (lineMode_) {
        range.start.column = 0;
        if (range.end.line + 1 < document_.LineCount())
            range.end = {range.end.line + 1, 0};
        else
            range.end.column = LineLength(range.end.line);
    }
    return range;
}

// Lines "abcd" and "efgh" with {0, 2} to {1, 3} give "cd", CR LF, "efg".
std::string EditBuffer::TextOf(TextRange range) const
{
    std::string text;
    for (int line = range.start.line; line <= range.end.line; ++line) {
        const std::string_view lineText = document_.LineText(line);
        const size_t from = line == range.start.line ? static_cast<size_t>(range.start.column) : 0;
        const size_t to = line == range.end.line ? static_cast<size_t>(range.end.column) : lineText.size();
        // Also keeps a start column beyond the line from reaching append, which would throw.
        if (from < to)
            text.append(lineText, from, to - from);
        if (line != range.end.line)
            text += "\r\n";
    }
    return text;
}

std::string EditBuffer::SelectedText() const
{
    return HasSelection() ? TextOf(SelectionRange()) : std::string();
}

// `added` is the number of lines an insertion brought in; removals pass 0.
void EditBuffer::Relex(int line, int added)
{
    if (colouring_)
        document_.RelexFrom(line, added);
}

void EditBuffer::InsertText(std::string_view text)
{
    CMEditDoc::EditGroup group(document_);
    // Has to be asked before the first split changes the number of lines.
    const bool onlyAnEmptyLine = document_.LineCount() == 1 && document_.LineText(0).empty();
    const std::vector<std::string_view> pieces = SplitAtBreaks(text);
    const int first = caret_.line;
    TextPosition at = caret_;
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
        if (at.column == 0) {
            // A new line before the caret line, which keeps its marks.
            document_.SplitLine(at);
            // The split at column 0 left an empty line here for the piece and moved the old text
            // down. Later pieces come this way too, since each starts at column 0.
            document_.InsertText(at, pieces[i]);
        } else {
            document_.InsertText(at, pieces[i]);
            document_.SplitLine({at.line, at.column + Length(pieces[i])});
        }
        at = {at.line + 1, 0};
    }
    document_.InsertText(at, pieces.back());
    // "a\r\nb" put into "xy" at column 1 gives "xa" and "by", with the caret at {1, 1}.
    at.column += Length(pieces.back());
    const int added = static_cast<int>(pieces.size()) - 1;
    if (onlyAnEmptyLine && added > 0 && pieces.back().empty()) {
        // A text ending in a line break pasted into an empty document leaves
        // no empty line behind it.
        document_.JoinLine(document_.LineCount() - 2);
        // "a\r\n" in an empty document first gives "a" and an empty line; after the join the caret
        // stands behind the "a".
        at = {document_.LineCount() - 1, LineLength(document_.LineCount() - 1)};
    }
    caret_ = at;
    Relex(first, added);
}

// The bytes are not compared with `text`. Each piece but the last takes the rest of the line and
// its break, whatever the piece's length; the last piece takes as many bytes as it has.
void EditBuffer::DeleteText(std::string_view text)
{
    CMEditDoc::EditGroup group(document_);
    const std::vector<std::string_view> pieces = SplitAtBreaks(text);
    const TextPosition at = caret_;
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
        document_.RemoveText(at, LineLength(at.line) - at.column);
        if (at.line + 1 >= document_.LineCount()) {
            Relex(at.line, 0);
            return; // the rest of the text is not there to remove
        }
        document_.JoinLine(at.line);
    }
    document_.RemoveText(at, Length(pieces.back()));
    Relex(at.line, 0);
}

void EditBuffer::SplitLine()
{
    document_.SplitLine(caret_);
    const int line = caret_.line;
    caret_ = {line + 1, 0};
    Relex(line, 1);
}

void EditBuffer::JoinLine()
{
    if (caret_.line + 1 >= document_.LineCount())
        return;
    document_.JoinLine(caret_.line);
    Relex(caret_.line, 0);
}

std::string EditBuffer::InsertChars(std::string_view chars, bool overwrite)
{
    CMEditDoc::EditGroup group(document_);
    std::string replaced;
    const std::string_view text = document_.LineText(caret_.line);
    // At the end of a line there is nothing to overwrite, so the characters are added.
    if (overwrite && caret_.column < Length(text)) {
        replaced = text.substr(static_cast<size_t>(caret_.column),
                               static_cast<size_t>(CharLengthAt(text, caret_.column, document_.LineEncoding(caret_.line))));
        document_.RemoveText(caret_, Length(replaced));
    }
    document_.InsertText(caret_, chars);
    // Moved by hand: this counts on the document leaving a position at the insertion point where
    // it is.
    caret_.column += Length(chars);
    Relex(caret_.line, 0);
    return replaced;
}

std::string EditBuffer::DeleteChars(int count, std::string_view replacement)
{
    CMEditDoc::EditGroup group(document_);
    const std::string_view text = document_.LineText(caret_.line);
    if (count == 0 && caret_.column < Length(text))
        count = CharLengthAt(text, caret_.column, document_.LineEncoding(caret_.line));
    // At column 3 of a 5 byte line a count of 9 becomes 2, so the line break is not touched. The
    // caret must not be beyond the line's end.
    count = std::clamp(count, 0, Length(text) - caret_.column);
    // Copied before the removal, because `text` is a view of the line about to change.
    std::string removed(text.substr(static_cast<size_t>(caret_.column), static_cast<size_t>(count)));
    document_.RemoveText(caret_, count);
    document_.InsertText(caret_, replacement);
    Relex(caret_.line, 0);
    return removed;
}

std::optional<std::string> EditBuffer::GetSelectionText(bool remove)
{
    if (!HasSelection())
        return std::nullopt;
    const TextRange range = SelectionRange();
    std::string text = TextOf(range);
    // Line mode on an empty last line selects no bytes and no break, which counts as no selection.
    if (text.empty())
        return std::nullopt;
    if (remove) {
        // DeleteText works from the caret, which may be at the other end of the selection.
        caret_ = range.start;
        ClearSelection();
        DeleteText(text);
    }
    return text;
}

std::optional<std::string> EditBuffer::RemoveSelection()
{
    CMEditDoc::EditGroup group(document_);
    std::optional<std::string> text = GetSelectionText(true);
    // The caret is already at the start of the removed text, and without a selection no empty undo
    // step is left.
    if (text)
        PushUndo(kUndoSelectionDeleted, *text);
    return text;
}

void EditBuffer::Paste(std::string_view text)
{
    if (text.empty())
        return;
    CMEditDoc::EditGroup group(document_);
    // The old text goes into the same record as the new one, so a single undo step covers both.
    std::string replaced = GetSelectionText(true).value_or(std::string());
    PushUndo(kUndoReplacement, std::string(text), std::move(replaced));
    InsertText(text);
}

bool EditBuffer::Drop(TextPosition at, std::string_view text, std::optional<TextRange> movedFrom)
{
    // The two edges of the block are not inside it, so a drop there goes ahead.
    if (movedFrom && at > movedFrom->start && at < movedFrom->end)
        return false;
    CMEditDoc::EditGroup group(document_);
    ClearSelection();
    int kind = kUndoReplacement;
    std::vector<TextPosition> source;
    if (movedFrom) {
        caret_ = movedFrom->start;
        // `text` must be the text of `movedFrom`, because its breaks and its last piece decide how
        // much goes.
        DeleteText(text);
        // The drop place moves with the text the deletion took away before it.
        if (at >= movedFrom->end) {
            // Moving {1, 4} to {3, 2}: a drop at {3, 6} becomes {1, 8}, since 4 + 6 - 2 is 8, and
            // a drop at {7, 1} becomes {5, 1}.
            if (at.line == movedFrom->end.line)
                at = {movedFrom->start.line, movedFrom->start.column + at.column - movedFrom->end.column};
            else
                at.line -= movedFrom->end.line - movedFrom->start.line;
        }
        kind = kUndoBlockMoved;
        source.push_back(movedFrom->start);
    }
    SetCaret(at);
    // The anchor stays at the start while InsertText takes the caret to the end, which selects the
    // block.
    anchor_ = caret_;
    PushUndo(kind, std::string(text), {}, std::move(source));
    InsertText(text);
    selecting_ = true;
    return true;
}

void EditBuffer::InsertTextAtLine(int line, std::string_view text, int mode)
{
    CMEditDoc::EditGroup group(document_);
    ClearSelection();
    // Line numbers below 1 go to the first line, those past the end to the last.
    caret_ = {std::clamp(line - 1, 0, document_.LineCount() - 1), 0};
    std::string inserted(text);
    std::string replaced;
    if (mode == 0)
        inserted += "\r\n";
    else if (mode == 1)
        replaced = document_.LineText(caret_.line);
    PushUndo(kUndoReplacement, inserted, replaced);
    // A count of 0 asks DeleteChars for one whole character, so without this check modes 0 and 2
    // would lose the line's first one.
    if (!replaced.empty())
        DeleteChars(Length(replaced));
    InsertText(inserted);
}

void EditBuffer::ReplaceAt(const std::vector<TextPosition>& places, std::string_view found,
                           std::string_view replacement)
{
    if (places.empty())
        return;
    CMEditDoc::EditGroup group(document_);
    ClearSelection();
    caret_ = places.front();
    // The first place is the caret's; the record's list holds the others.
    PushUndo(kUndoReplaceAll, std::string(replacement), std::string(found),
             std::vector<TextPosition>(places.begin() + 1, places.end()));
    // The order matters, as each place allows for the replacements before it: with "ab" becoming
    // "xyz" in "ab ab", the places are columns 0 and 4, not 0 and 3.
    for (const TextPosition& place : places) {
        caret_ = place;
        DeleteText(found);
        InsertText(replacement);
    }
}

} // namespace editor
