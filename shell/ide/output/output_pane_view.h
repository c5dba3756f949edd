// A pane of the Output bar: the editor's view over the pane's own lines in
// pane mode. It takes the pane codes on the GUI thread, scrolls to its end
// while shown, and carries out the view commands (Copy, Select All, the
// bookmarks) while it has the focus.
#pragma once

#include "commands/command_target.h"
#include "editor/edit_view.h"
#include "editor/output_pane.h"

#include <cstdint>
#include <functional>
#include <string>

namespace shell {

// The text of one pane code, with the location of code -8 and the flags of
// its line (kLineWarning for a warning's).
struct PaneMessage {
    std::string text;
    std::string file;
    int line = 0;
    uint32_t lineFlags = 0;
};

// The pane is made before the view that shows it.
class OutputPaneHolder {
protected:
    template <typename... Args> explicit OutputPaneHolder(Args&&... args) : pane_(std::forward<Args>(args)...) {}
    editor::OutputPane pane_;
};

class OutputPaneView : private OutputPaneHolder, public editor::EditView, public CommandTarget {
public:
    // What the pane asks of the frame: select a tab of its bar and show the
    // bar (-6), run Find in Files for it (-10), and after new content (-9)
    // select the Debug tab, answering whether the pane should redraw.
    struct Hooks {
        std::function<void(int tab)> selectTab;
        std::function<void(OutputPaneView&)> findInFiles;
        std::function<bool()> selectDebugPane;
    };

    OutputPaneView(editor::ViewEnvironment& environment, int tabWidth, int messageLimit,
                   editor::OutputPane::GoTo goTo = {}, editor::OutputPane::AddLocation addLocation = {},
                   Hooks hooks = {});

    editor::OutputPane& Pane() { return pane_; }
    // `CMEditView::OnPaneMessage`: always answers 1.
    int OnPaneMessage(int code, const PaneMessage& message);
    void NextMessage();
    void PrevMessage();
    void Clear();
    // The pane's text as lines, for tests and the Debug pane's reader.
    std::string LineText(int line) const;
    int LineCount() const;

    // CommandTarget
    bool OnCommand(int id) override;
    std::optional<CommandState> UpdateCommand(int id) override;

private:
    void ScrollToEnd();

    Hooks hooks_;
};

} // namespace shell
