// The editing half of a source view: a caret and a selection over a
// document, the line primitives every change goes through, typing,
// deletion, the text the clipboard exchanges, drag and drop, and Undo and
// Redo over the document's ring. Qt-free: the view turns keys, the mouse and
// the clipboard into these calls, and paints what the document reports.
// Columns are byte columns.
#pragma once

#include "editor/text_position.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

class CMEditDoc;
struct UndoRecord;

class EditBuffer {
public:
    // The caret and the anchor are registered with the document, so that the
    // edits of other views move them; the buffer goes before its document.
    explicit EditBuffer(CMEditDoc& document);
    ~EditBuffer();
    EditBuffer(const EditBuffer&) = delete;
    EditBuffer& operator=(const EditBuffer&) = delete;

    CMEditDoc& Document() const { return document_; }
    // Overwrite mode (one flag for all views; the view passes it on).
    void SetOverwrite(bool overwrite) { overwrite_ = overwrite; }
    // Views that colour their text keep the lines' lexer state up to date.
    void SetColouring(bool colouring) { colouring_ = colouring; }

    TextPosition Caret() const { return caret_; }
    TextPosition Anchor() const { return anchor_; }
    // The caret moves inside the text, never onto the second byte of a
    // double-byte character; the selection is left as it is.
    void SetCaret(TextPosition caret);
    void SetSelection(TextPosition anchor, TextPosition caret, bool lineMode = false);
    void ClearSelection() { selecting_ = false; lineMode_ = false; }
    // A selection shows while it covers whole lines or anchor and caret differ.
    bool HasSelection() const { return selecting_ && (lineMode_ || anchor_ != caret_); }
    bool LineMode() const { return lineMode_; }
    // The selected text, ordered; whole lines in line mode, with the break
    // after the last one.
    TextRange SelectionRange() const;

    // Typing one byte (a character of several bytes comes byte by byte, in
    // the document's encoding): Enter is '\r', Tab '\t'; other control bytes
    // do nothing.
    void TypeChar(unsigned char byte);
    // Backspace and Delete; `word` (Ctrl) removes up to a word start.
    void Backspace(bool word);
    void Delete(bool word);

    // The selection's text with CR LF between lines; empty without one.
    std::string SelectedText() const;
    // Removes the selection as one undo step and answers its text (Cut,
    // Delete and Backspace over a selection, a drag moved to another window);
    // nothing without a selection.
    std::optional<std::string> RemoveSelection();
    // Inserts text over the selection, if any; CR LF, LF and CR alone break lines.
    void Paste(std::string_view text);

    // A drop of `text` at `at`. With `movedFrom` (the dragged selection of
    // this view) the block moves; otherwise it is copied in. The inserted text
    // is left selected. False, and nothing changes, for a move into its own
    // source.
    bool Drop(TextPosition at, std::string_view text, std::optional<TextRange> movedFrom = std::nullopt);

    // Text for line `line` (1-based) as one undo step: mode 0 inserts it as
    // lines before the line, 1 replaces the line's text, 2 inserts it at the
    // line's start.
    void InsertTextAtLine(int line, std::string_view text, int mode);
    // Replaces `found` by `replacement` at each place, given where it stands
    // after the replacements before it; one undo step.
    void ReplaceAt(const std::vector<TextPosition>& places, std::string_view found, std::string_view replacement);

    bool CanUndo() const;
    bool CanRedo() const;
    void Undo();
    void Redo();

    // The line primitives, at the caret.
    // Inserts text with CR LF, LF or CR breaks; the caret ends behind it.
    void InsertText(std::string_view text);
    // Removes as many bytes and line breaks as `text` has, within the text.
    void DeleteText(std::string_view text);
    void SplitLine();
    void JoinLine();
    // Inserts on the caret line; with `overwrite` the character under the
    // caret goes (both bytes of a double-byte one). Answers the bytes replaced.
    std::string InsertChars(std::string_view chars, bool overwrite);
    // Removes `count` bytes at the caret (0: the character there) and puts
    // `replacement` in their place. Answers the bytes removed.
    std::string DeleteChars(int count, std::string_view replacement = {});
    // The selection's text, removed when asked (the caret goes to its start).
    std::optional<std::string> GetSelectionText(bool remove);

private:
    void PushUndo(int kind, std::string text, std::string text2 = {}, std::vector<TextPosition> positions = {});
    void Relex(int line, int added);
    void Step(bool forward);
    void Replay(const UndoRecord& record, bool forward);
    void TypeLineBreak();
    std::string TextOf(TextRange range) const;
    int LineLength(int line) const;

    CMEditDoc& document_;
    TextPosition caret_{0, 0};
    TextPosition anchor_{0, 0};
    bool selecting_ = false;
    bool lineMode_ = false;
    bool overwrite_ = false;
    bool colouring_ = true;
    int trailBytesDue_ = 0; // bytes still to come of a character being typed
};

} // namespace editor
