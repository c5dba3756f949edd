// What a view, a painter or a frame learns from a document.
#pragma once

#include "editor/text_position.h"

namespace editor {

// Lines [first, oldEnd) of the text before an edit group became lines
// [first, newEnd) after it; later lines moved by newEnd - oldEnd.
struct LineSpanChange {
    int first = 0;
    int oldEnd = 0;
    int newEnd = 0;
    bool operator==(const LineSpanChange&) const = default;
};

// One edit as it happens: the bytes of line `at.line` from `at.column` on
// changed, and `linesAdded` lines came (a split) or went (a join, the first
// lines of a pane) after that line; the lines below moved by as many.
struct TextEdit {
    TextPosition at;
    int linesAdded = 0;
};

class DocumentObserver {
public:
    virtual ~DocumentObserver() = default;
    // After each edit group, and when re-lexing changed the colouring of lines.
    virtual void OnLinesChanged(const LineSpanChange& /*change*/) {}
    virtual void OnTextEdited(const TextEdit& /*edit*/) {}
    // The whole text was read from the file: caret, selection and scrolling start again.
    virtual void OnTextReplaced() {}
    virtual void OnTitleChanged() {}
    // Marks changed (messages, breakpoints, the current message): repaint.
    virtual void OnRepaint() {}
};

} // namespace editor
