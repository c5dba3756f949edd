// Find (Ctrl+F) and Replace (Ctrl+H) on the editor view that has the focus
// or, else, on the active window's view: the dialogs with the run-wide
// options and the search histories.
#pragma once

#include "editor/search_history.h"
#include "editor/text_search.h"

#include <functional>

namespace editor {
class EditView;
}

namespace shell {

class CommandMap;

class SearchCommands {
public:
    // `activeView`: the active window's editor view, null when none.
    SearchCommands(editor::SearchHistories& histories, std::function<editor::EditView*()> activeView);
    void AddTo(CommandMap& commands);

    // The view a search command serves: a focused output pane or source
    // view, else the active window's; null when none.
    editor::EditView* TargetView() const;

    void Find();
    void Replace();

private:
    editor::SearchHistories& histories_;
    std::function<editor::EditView*()> activeView_;
    editor::SearchOptions options_; // match case, whole word and direction of the run
};

} // namespace shell
