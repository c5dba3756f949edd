/*
 * Remembers, for long lines, places that tie a byte offset to a display column and a colouring
 * restart, so work deep in a line need not begin at its start. Lookups by byte or column go
 * through Last, which has FindMore extend the line's list only as far as needed. The lists rest on
 * the text, so each edit must be reported through OnTextEdited; a changed lexer state at the
 * line's start is noticed by Entry.
 */
#include "editor/line_places.h"

#include "editor/cmedit_doc.h"
#include "editor/display_columns.h"

#include <algorithm>

namespace editor {

namespace {

// Bytes of a line expanded at once while finding places.
constexpr size_t kPieceBytes = 16384;
// A piece that stops before the line's end may have cut its last character
// or token: restarts in its last cells are not taken.
constexpr int kCutMargin = 8;

} // namespace

LinePlaces::LinePlaces(const CMEditDoc& document, const EditorKeywordHash& keywords)
    : document_(document), keywords_(keywords)
{
}

LinePlaces::Line& LinePlaces::Entry(int line)
{
    // The stored restarts were found from this starting state, so an entry made under another one
    // is thrown away.
    const uint32_t flags = document_.Line(line).flags & kLexerStateMask;
    auto found = lines_.find(line);
    if (found != lines_.end() && found->second.startFlags != flags) {
        lines_.erase(found);
        found = lines_.end();
    }
    if (found == lines_.end()) {
        // A full cache is emptied outright, which ends the life of references from earlier calls.
        if (lines_.size() >= kMaxLines)
            lines_.clear();
        Line entry;
        entry.startFlags = flags;
        // The line's start is always the first place, so front() and back() are valid on any entry
        // returned here.
        entry.places.push_back({0, 0, {0, LineStartState(flags)}});
        found = lines_.emplace(line, std::move(entry)).first;
    }
    return found->second;
}

bool LinePlaces::FindMore(int line, Line& entry)
{
    if (entry.complete)
        return false;
    const std::string_view text = document_.LineText(line);
    const int tabSize = document_.TabSize();
    const TextEncoding encoding = document_.LineEncoding(line);
    // A copy, because the push_back below may move the vector's elements.
    const LinePlace from = entry.places.back();
    const std::string_view rest = text.substr(static_cast<size_t>(from.byte));
    const size_t found = entry.places.size();
    // A token longer than a piece (one long word) takes a longer piece.
    for (size_t length = kPieceBytes;; length *= 2) {
        const bool toEnd = length >= rest.size();
        const std::string_view piece = rest.substr(0, length);
        const ExpandedLine expanded = ExpandLine(piece, tabSize, encoding, from.column);
        // The line's last cell, a space, is coloured with it.
        std::string_view cells(expanded.cells);
        // A piece that stops early also gets the closing space, but there it is no cell of the
        // line and would disturb the scan.
        if (!toEnd)
            cells.remove_suffix(1);
        // The restart may lie inside a tab, while the place's byte and column stand at the tab's
        // start. With a tab over columns 1020..1029 and a restart at 1024, four cells are skipped.
        const int skip = from.restart.column - from.column;
        const int lastUsable = from.column + static_cast<int>(cells.size()) - (toEnd ? 0 : kCutMargin);
        const std::vector<ColourRestart> restarts = FindColourRestarts(
            cells.substr(std::min(cells.size(), static_cast<size_t>(skip))), entry.startFlags, from.restart, kSpacing,
            keywords_);
        // Walks on from the previous restart, so the piece is measured once and not from its start
        // for each restart.
        int byte = 0;
        int column = from.column;
        for (const ColourRestart& restart : restarts) {
            if (restart.column > lastUsable)
                break;
            const std::string_view walked = piece.substr(static_cast<size_t>(byte));
            const int at = byte + ByteColumnAt(walked, restart.column, tabSize, encoding, Snap::Left, column);
            column = DisplayColumnOf(walked, at - byte, tabSize, encoding, column);
            byte = at;
            entry.places.push_back({from.byte + byte, column, restart});
        }
        if (toEnd)
            entry.complete = true;
        // A cut piece without a usable restart is tried again at twice the length. False means the
        // line has no further place, which also stops the loop in Last.
        if (toEnd || entry.places.size() > found)
            return entry.places.size() > found;
    }
}

// `before` must hold for the leading places and fail for the rest. The result is the last place
// where it holds, or the line's start when it holds for none.
template <typename Before> LinePlace LinePlaces::Last(int line, Before before)
{
    Line& entry = Entry(line);
    while (before(entry.places.back()) && FindMore(line, entry)) {
    }
    const auto after = std::find_if(entry.places.begin(), entry.places.end(),
                                    [&](const LinePlace& place) { return !before(place); });
    return after == entry.places.begin() ? entry.places.front() : *std::prev(after);
}

LinePlace LinePlaces::AtByte(int line, int byte)
{
    return Last(line, [byte](const LinePlace& place) { return place.byte <= byte; });
}

LinePlace LinePlaces::AtColumn(int line, int column)
{
    // Compares the restart's column and not the place's own, which may lie further left, so
    // colouring from the result never starts beyond `column`.
    return Last(line, [column](const LinePlace& place) { return place.restart.column <= column; });
}

void LinePlaces::OnTextEdited(const TextEdit& edit)
{
    std::map<int, Line> moved;
    const int removedEnd = edit.at.line - std::min(0, edit.linesAdded); // lines (at.line, removedEnd] went
    for (auto& [line, entry] : lines_) {
        if (line < edit.at.line) {
            moved.emplace(line, std::move(entry));
        } else if (line == edit.at.line) {
            // Places before the edit stay and the search resumes from the last of them. An edit at
            // column 0 removes even the first place, so the entry is left out and later built
            // anew.
            std::erase_if(entry.places, [&](const LinePlace& place) { return place.byte >= edit.at.column; });
            entry.complete = false;
            if (!entry.places.empty())
                moved.emplace(line, std::move(entry));
        } else if (line > removedEnd) {
            moved.emplace(line + edit.linesAdded, std::move(entry));
        }
    }
    lines_ = std::move(moved);
}

std::vector<LinePlace> LinePlaces::Found(int line) const
{
    const auto found = lines_.find(line);
    // Reports what is known so far without searching further.
    return found == lines_.end() ? std::vector<LinePlace>() : found->second.places;
}

} // namespace editor
