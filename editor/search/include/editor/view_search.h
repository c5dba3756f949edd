// The steps of the Find and Replace dialogs on one view: Find Next, Mark
// All, Replace and Replace All. A step that comes round tells the user and
// lets the next step start afresh.
#pragma once

#include "editor/text_search.h"

#include <string>
#include <string_view>

namespace editor {

class CMEditView;

// The text a search starts with: the selection on one line, else the word
// at the caret (maybe empty).
std::string InitialSearchText(const CMEditView& view);

class ViewSearch {
public:
    explicit ViewSearch(CMEditView& view) : view_(view) {}

    // A changed text or option, or a step after one that came round, starts
    // afresh from the caret.
    bool FindNext(std::string_view what, const SearchOptions& options);
    // Bookmarks every line with a match (earlier bookmarks stay), then
    // selects the next match from the caret; "Cannot find the string" when
    // there is none.
    bool MarkAll(std::string_view what, const SearchOptions& options);
    // The selected match becomes the replacement, then the next match is
    // selected.
    bool Replace(std::string_view what, std::string_view replacement, const SearchOptions& options);
    // Every match from the caret round the document, as one undo step;
    // answers how many were replaced.
    int ReplaceAll(std::string_view what, std::string_view replacement, const SearchOptions& options);

private:
    void Follow(std::string_view what, const SearchOptions& options);
    bool Next(std::string_view what, const SearchOptions& options, bool centre);
    bool SelectionIs(std::string_view what, const SearchOptions& options) const;

    CMEditView& view_;
    TextSearch search_;
    std::string what_;
    SearchOptions options_;
};

} // namespace editor
