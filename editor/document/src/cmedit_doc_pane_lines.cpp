// The lines of a document that serves an output pane: whole lines appended
// at the end and trimmed from the top, each in its own encoding and without
// lexer state.
#include "editor/cmedit_doc.h"

#include <algorithm>
#include <utility>

namespace editor {

void CMEditDoc::ClearPane(int tabSize)
{
    LineStore lines(blockLines_);
    lines.AppendLine({});
    Replace(std::move(lines));
    lexes_ = false;
    tabSize_ = tabSize;
    encodingPerLine_ = true;
}

void CMEditDoc::AppendPaneLine(std::string text, int number, uint32_t flags)
{
    const int index = lines_.LineCount();
    lines_.AppendLine(text, flags, number);
    NoteChange(index, index, index + 1);
}

void CMEditDoc::ExtendLastPaneLine(std::string_view text)
{
    const int last = lines_.LineCount() - 1;
    lines_.InsertText(last, static_cast<int>(lines_.Text(last).size()), text);
    NoteEdit({{last, 0}, 0}); // the line's encoding may change with it
    NoteChange(last, last + 1, last + 1);
}

void CMEditDoc::RemoveFirstLines(int count)
{
    count = std::min(count, lines_.LineCount());
    if (count <= 0)
        return;
    lines_.RemoveLines(0, count);
    NoteEdit({{0, 0}, -count});
    for (TextPosition* position : positions_)
        *position = position->line < count ? TextPosition{0, 0} : TextPosition{position->line - count, position->column};
    NoteChange(0, count, 0);
}

} // namespace editor
