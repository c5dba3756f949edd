// The lines of a document that serves an output pane: whole lines appended
// at the end and trimmed from the top, each measured plainly in its own
// encoding.
#include "editor/cmedit_doc.h"

#include "editor/line_lexer.h"

#include <algorithm>
#include <utility>

namespace editor {

namespace {

int PlainWidth(std::string_view text, int tabSize)
{
    uint32_t state = 0; // pane text has no lexer state to carry
    EncodingDetector encoding;
    encoding.Feed(text);
    return MeasureLine(text, state, tabSize, encoding.Result());
}

} // namespace

void CMEditDoc::ClearPane(int tabSize)
{
    LineStore lines(blockLines_);
    lines.AppendLine(EditLine{});
    Replace(std::move(lines));
    tabSize_ = tabSize;
    encodingPerLine_ = true;
}

void CMEditDoc::AppendPaneLine(std::string text, int number)
{
    EditLine line;
    line.width = PlainWidth(text, tabSize_);
    line.text = std::move(text);
    line.number = number;
    const int index = lines_.LineCount();
    lines_.AppendLine(std::move(line));
    NoteChange(index, index, index + 1);
}

void CMEditDoc::ExtendLastPaneLine(std::string_view text)
{
    const int last = lines_.LineCount() - 1;
    EditLine& line = lines_.Line(last);
    line.text.append(text);
    line.width = PlainWidth(line.text, tabSize_);
    NoteChange(last, last + 1, last + 1);
}

void CMEditDoc::RemoveFirstLines(int count)
{
    count = std::min(count, lines_.LineCount());
    if (count <= 0)
        return;
    lines_.RemoveLines(0, count);
    for (TextPosition* position : positions_)
        *position = position->line < count ? TextPosition{0, 0} : TextPosition{position->line - count, position->column};
    NoteChange(0, count, 0);
}

} // namespace editor
