// Find (Ctrl+F), Replace (Ctrl+H) and Find in Files on the editor view that
// has the focus or, else, on the active window's view: the dialogs with the
// run-wide options and the search histories.
#pragma once

#include "editor/find_in_files_dialog.h"
#include "editor/search_history.h"
#include "editor/text_search.h"

#include <functional>

namespace editor {
class EditView;
}

namespace shell {

class CommandMap;
class FindInFilesRunner;

class SearchCommands {
public:
    struct Context {
        // The active window's editor view, null when none.
        std::function<editor::EditView*()> activeView;
        // Where Find in Files looks first: the build target's folder, else
        // the active document's.
        std::function<std::string()> initialFolder;
        FindInFilesRunner* runner = nullptr;
        // Asks for a folder; the file dialog when none is given.
        editor::CFindInFilesDlg::FolderChooser chooser;
    };
    SearchCommands(editor::SearchHistories& histories, Context context);
    void AddTo(CommandMap& commands);

    // The view a search command serves: a focused output pane or source
    // view, else the active window's; null when none.
    editor::EditView* TargetView() const;

    void Find();
    void Replace();
    // Stops a running search, then asks for the next one for `view`.
    void FindInFiles(editor::EditView* view);

private:
    editor::SearchHistories& histories_;
    Context context_;
    editor::SearchOptions options_; // match case, whole word and direction of the run
    editor::CFindInFilesDlg::Options filesOptions_;
};

} // namespace shell
