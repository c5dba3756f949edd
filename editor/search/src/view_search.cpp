/*
 * Runs the dialog steps on a view: a TextSearch finds the match, the view selects it, and the
 * buffer makes the replacements. Follow comes before Next in each step, because it decides whether
 * the running search still fits the text and options. The search keeps its stop position from one
 * step to the next, so edits made here must be reported to it or followed by a restart.
 */
#include "editor/view_search.h"

#include "editor/cmedit_doc.h"
#include "editor/cmedit_view.h"
#include "editor/edit_line.h"
#include "editor/editor_caption.h"
#include "editor/view_words.h"

#include "platform/message_box.h"

namespace editor {

namespace {

void Tell(std::string text)
{
    platform::ShowMessage(text, kEditorCaption, platform::kMsgIconWarning);
}

bool SameOptions(const SearchOptions& a, const SearchOptions& b)
{
    return a.matchCase == b.matchCase && a.wholeWord == b.wholeWord && a.down == b.down;
}

} // namespace

std::string InitialSearchText(const CMEditView& view)
{
    const EditBuffer& buffer = view.Buffer();
    // A selection in line mode or over several lines gives no search text; the word at the caret
    // is tried instead.
    if (buffer.HasSelection() && !buffer.LineMode()) {
        const TextRange range = buffer.SelectionRange();
        if (range.start.line == range.end.line)
            return buffer.SelectedText();
    }
    const TextPosition caret = buffer.Caret();
    const std::string_view line = view.Document().LineText(caret.line);
    if (const std::optional<ByteSpan> word = WordAt(line, caret.column, view.Document().LineEncoding(caret.line)))
        return std::string(line.substr(static_cast<size_t>(word->start), static_cast<size_t>(word->end - word->start)));
    return {};
}

// The comparison must come before the new values are stored. A change of direction counts as a
// change too.
void ViewSearch::Follow(std::string_view what, const SearchOptions& options)
{
    if (what != what_ || !SameOptions(options, options_))
        search_.Restart();
    what_ = what;
    options_ = options;
}

// Without a match the selection stays as it was and the search is no longer active, so the next
// call begins at the caret.
bool ViewSearch::Next(std::string_view what, const SearchOptions& options, bool centre)
{
    const std::optional<TextRange> match =
        search_.FindNext(view_.Document(), view_.Buffer().Caret(), what, options);
    if (!match)
        return false;
    view_.SelectMatch(*match, centre);
    return true;
}

bool ViewSearch::FindNext(std::string_view what, const SearchOptions& options)
{
    Follow(what, options);
    if (Next(what, options, true))
        return true;
    Tell("Finished searching find '" + std::string(what) + "'");
    return false;
}

bool ViewSearch::MarkAll(std::string_view what, const SearchOptions& options)
{
    CMEditDoc& document = view_.Document();
    for (int line = 0; line < document.LineCount(); ++line) {
        const std::string_view text = document.LineText(line);
        // The flag is added to those the line has, so its other flags survive.
        if (FindInLine(text, what, 0, static_cast<int>(text.size()), options, document.Encoding()))
            document.SetLineFlags(line, document.Line(line).flags | kLineBookmark);
    }
    document.NotifyRepaint();
    Follow(what, options);
    // Follow restarts only on a change; the step after marking should begin at the caret even for
    // the same text.
    search_.Restart();
    if (Next(what, options, true))
        return true;
    Tell("Cannot find the string '" + std::string(what) + "'");
    return false;
}

// With equal sizes a match can only be the whole selection. The bytes around the selection are not
// looked at, so whole word plays no part.
bool ViewSearch::SelectionIs(std::string_view what, const SearchOptions& options) const
{
    const EditBuffer& buffer = view_.Buffer();
    if (!buffer.HasSelection() || buffer.LineMode())
        return false;
    const TextRange range = buffer.SelectionRange();
    if (range.start.line != range.end.line)
        return false;
    const std::string selected = buffer.SelectedText();
    SearchOptions exact = options;
    exact.wholeWord = false;
    return selected.size() == what.size() &&
           FindInLine(selected, what, 0, static_cast<int>(selected.size()), exact, view_.Document().Encoding());
}

// Runs downward whatever the options say. If the selection is not a match, nothing is replaced and
// the step just selects the next one.
bool ViewSearch::Replace(std::string_view what, std::string_view replacement, const SearchOptions& options)
{
    SearchOptions down = options;
    down.down = true;
    Follow(what, down);
    if (SelectionIs(what, down)) {
        // The start is taken before the edit, which may change the selection. Beginning the search
        // there keeps the new text out of it: "a" replaced by "aa" at column 3 leaves the stop at
        // 3, and a match found there after the wrap ends the search.
        const TextPosition start = view_.Buffer().SelectionRange().start;
        // A search that starts with a replacement stops where it stood.
        if (!search_.Active())
            search_.Begin(start);
        view_.Buffer().ReplaceAt({start}, what, replacement);
        search_.NoteReplacement(start, static_cast<int>(replacement.size()) - static_cast<int>(what.size()));
    }
    if (Next(what, down, false))
        return true;
    Tell("Finished searching find '" + std::string(what) + "'");
    return false;
}

int ViewSearch::ReplaceAll(std::string_view what, std::string_view replacement, const SearchOptions& options)
{
    SearchOptions down = options;
    down.down = true;
    // A selected match is taken first, from its start and not from the caret.
    const TextPosition from =
        SelectionIs(what, down) ? view_.Buffer().SelectionRange().start : view_.Buffer().Caret();
    const std::vector<TextPosition> places =
        ReplaceAllPlaces(view_.Document(), from, what, replacement, down);
    // The edits below make the old stop position meaningless.
    search_.Restart();
    if (places.empty()) {
        Tell("Finished searching find '" + std::string(what) + "'");
        return 0;
    }
    // The places count on the replacements before them, so they go to the buffer in the order
    // found.
    view_.Buffer().ReplaceAt(places, what, replacement);
    view_.Buffer().ClearSelection();
    view_.BringCaretIntoView();
    return static_cast<int>(places.size());
}

} // namespace editor
