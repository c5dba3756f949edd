/*
 * Fills a read-only style list of output lines and steps through its numbered messages. Lines
 * carry a number, 0 for plain text, and the navigation methods skip the zeros and hand the others
 * to goTo_. Ring and log appends drop the oldest lines to stay within their limits. Clear leaves
 * one empty line behind, and fresh_ records that the first append must use it up or replace it.
 */
#include "editor/output_pane.h"

#include <utility>

namespace editor {

OutputPane::OutputPane(int tabWidth, int messageLimit, GoTo goTo, AddLocation addLocation)
    : document_(ownSet_), tabWidth_(tabWidth), messageLimit_(messageLimit), goTo_(std::move(goTo)),
      addLocation_(std::move(addLocation))
{
    Clear();
}

void OutputPane::Clear()
{
    document_.ClearPane(tabWidth_);
    counter_ = 0;
    current_ = -1;
    fresh_ = true;
}

void OutputPane::AppendLine(std::string_view text, int number, uint32_t flags)
{
    // The lone empty line goes after the new one came, so a pane never
    // shows no line at all.
    CMEditDoc::EditGroup group(document_);
    document_.AppendPaneLine(std::string(text), number, flags);
    if (fresh_) {
        document_.RemoveFirstLines(1);
        fresh_ = false;
    }
}

void OutputPane::AppendPlain(std::string_view text) { AppendLine(text, 0); }

void OutputPane::AppendNumbered(std::string_view text, uint32_t flags)
{
    // Numbers run from 1 to messageLimit_; messages beyond that are dropped.
    if (counter_ >= messageLimit_)
        return;
    AppendLine(text, ++counter_, flags);
}

void OutputPane::AppendLocated(std::string_view text, std::string_view file, int line, uint32_t flags)
{
    if (file.empty())
        return AppendPlain(text);
    // Checked before the location is added, since AppendNumbered would drop the message and leave
    // a location without a line.
    if (counter_ >= messageLimit_)
        return;
    // A full list drops the message, so that line n and entry n-1 stay one.
    if (addLocation_ && !addLocation_(file, line))
        return;
    AppendNumbered(std::string(file) + "(" + std::to_string(line) + "): " + std::string(text), flags);
}

void OutputPane::AppendRing(std::string_view text)
{
    // Keeps the removal and the append together in one edit group.
    CMEditDoc::EditGroup group(document_);
    if (document_.LineCount() == kRingLines)
        document_.RemoveFirstLines(1);
    AppendLine(text, 0);
}

void OutputPane::AppendPieces(std::string_view text)
{
    CMEditDoc::EditGroup group(document_);
    bool first = true;
    size_t start = 0;
    while (true) {
        size_t end = text.find_first_of("\r\n", start);
        const std::string_view piece = text.substr(start, end == std::string_view::npos ? end : end - start);
        // The first piece continues the last line and the others start new ones, so text may
        // arrive in arbitrary chunks. "ab\n" leaves an empty line open for the next call.
        if (first) {
            document_.ExtendLastPaneLine(piece);
            // The lone line now belongs to the text, so AppendLine must not remove it.
            fresh_ = false;
            first = false;
        } else {
            AppendLine(piece, 0);
        }
        if (end == std::string_view::npos)
            break;
        // Takes "\r\n" as a single line break.
        if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    if (const int excess = document_.LineCount() - kLogLines; excess > 0)
        document_.RemoveFirstLines(excess);
}

void OutputPane::AppendLog(std::string_view text)
{
    if (!text.empty())
        AppendPieces(text);
}

void OutputPane::ReplaceContent(std::string_view text)
{
    // Empty text leaves the old content standing.
    if (text.empty())
        return;
    Clear();
    AppendPieces(text);
}

void OutputPane::ShowMessageAt(int line)
{
    // Callers check beforehand that goTo_ is set and that the line has a number.
    goTo_(document_.Line(line).number);
    current_ = line;
}

std::optional<int> OutputPane::NextMessage()
{
    if (!goTo_)
        return std::nullopt;
    for (int line = current_ + 1; line < document_.LineCount(); ++line) {
        if (document_.Line(line).number != 0) {
            ShowMessageAt(line);
            return line;
        }
    }
    return std::nullopt;
}

std::optional<int> OutputPane::PrevMessage()
{
    if (!goTo_ || current_ <= 0)
        return std::nullopt;
    for (int line = current_ - 1; line >= 0; --line) {
        if (document_.Line(line).number != 0) {
            ShowMessageAt(line);
            return line;
        }
    }
    return std::nullopt;
}

bool OutputPane::ChooseLine(int line)
{
    // The range is tested before the line is read, and plain lines are refused.
    if (!goTo_ || line < 0 || line >= document_.LineCount() || document_.Line(line).number == 0)
        return false;
    ShowMessageAt(line);
    return true;
}

} // namespace editor
