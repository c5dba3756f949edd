// The frame's Output bar and the searches that write into it: the panes,
// Find, Replace and Find in Files with its worker, and the run's search
// histories from the IDE state file. Made once the frame has its bars;
// their commands join the frame's.
#pragma once

#include "editor/search_history.h"
#include "ide_core/exit_questions.h"

#include <functional>
#include <memory>
#include <string_view>

namespace editor {
class DocumentSet;
class ViewEnvironment;
} // namespace editor

namespace shell {

class ChildFrame;
class CommandMap;
class DockingBars;
class FindInFilesRunner;
class IdeView;
class OutputPanes;
class SearchCommands;

class FrameOutput {
public:
    struct Context {
        DockingBars* bars = nullptr;
        editor::DocumentSet* documents = nullptr;
        editor::ViewEnvironment* environment = nullptr;
        // Brings up the file's window; its view, null when it does not open.
        std::function<IdeView*(std::string_view path)> activateFileView;
        // The window the commands go to; null when none.
        std::function<ChildFrame*()> activeChild;
    };

    explicit FrameOutput(Context context);
    ~FrameOutput();
    FrameOutput(const FrameOutput&) = delete;
    FrameOutput& operator=(const FrameOutput&) = delete;

    void AddTo(CommandMap& commands);

    OutputPanes& Panes() const { return *panes_; }
    editor::SearchHistories& SearchHistories() { return histories_; }
    // At the close. A failure is a box on the user's own exit; a close that
    // a termination signal began asks nothing (nobody may be there to
    // answer): standard error and the Build pane say it.
    void SaveSearchHistories(ExitRequest request);
    void StopFindInFilesThread();

private:
    std::unique_ptr<OutputPanes> panes_;
    editor::SearchHistories histories_;
    // After the panes it posts to, so that it stops before they go.
    std::unique_ptr<FindInFilesRunner> findInFiles_;
    std::unique_ptr<SearchCommands> searchCommands_;
};

} // namespace shell
