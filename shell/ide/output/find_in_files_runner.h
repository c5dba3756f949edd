// The Find in Files search on its worker thread. The worker never waits for
// the GUI: it posts each hit to the find pane, where the location enters the
// find list and the line is appended, in order; it checks a stop flag per
// line. Stop sets the flag, joins, then delivers what the pane still has
// posted, so that "Canceled" stands in the pane when Stop returns.
#pragma once

#include "editor/find_in_files.h"

#include <atomic>
#include <thread>

namespace editor {
class DocumentSet;
}

namespace shell {

class OutputPanes;

class FindInFilesRunner {
public:
    FindInFilesRunner(OutputPanes& panes, editor::DocumentSet& documents) : panes_(panes), documents_(documents) {}
    ~FindInFilesRunner() { Stop(); }
    FindInFilesRunner(const FindInFilesRunner&) = delete;
    FindInFilesRunner& operator=(const FindInFilesRunner&) = delete;

    // `StartFindInFiles`: the chosen pane is cleared and shown, modified
    // documents are saved, and the search starts. GUI thread.
    void Start(editor::FindInFilesRequest request, bool pane2);
    // `StopFindInFilesThread`. GUI thread.
    void Stop();

private:
    OutputPanes& panes_;
    editor::DocumentSet& documents_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
};

} // namespace shell
