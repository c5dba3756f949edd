// The panes of the Output bar (Build, Debug, Log when the options ask for
// it, Find in Files 1 and 2) in place of the bar's placeholders, and the
// senders through which every writer reaches them. A sender called off the
// GUI thread posts its work to the GUI thread, so the lines of one thread
// arrive in order; a sender does nothing when its pane does not exist (or
// no longer does: the frame's windows may go first).
#pragma once

#include "ide/output/output_pane_view.h"

#include "app/console_host.h"
#include "editor/message_lists.h"

#include <QPointer>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace editor {
class DocumentSet;
class ViewEnvironment;
} // namespace editor

namespace shell {

class CommandMap;
class DockingBars;

class OutputPanes {
public:
    struct Context {
        DockingBars* bars = nullptr;
        editor::DocumentSet* documents = nullptr;
        editor::ViewEnvironment* environment = nullptr;
        // Opens the message's file at its marked line.
        std::function<void(const editor::MessageLocation&)> showLocation;
        // Code -10: Find in Files for a pane's view.
        std::function<void(OutputPaneView&)> findInFiles;
    };

    explicit OutputPanes(Context context);

    OutputPaneView* BuildPane() const { return build_.data(); }
    OutputPaneView* DebugPane() const { return debug_.data(); }
    OutputPaneView* LogPane() const { return log_.data(); }
    OutputPaneView* FindPane(int n) const { return n == 1 ? find1_.data() : find2_.data(); }

    // Any thread: the pane runs the code on the GUI thread.
    void Send(OutputPaneView* pane, int code, PaneMessage message = {});

    // The build's senders.
    void AddBuildPaneLocation(const BuildPaneLine& line);
    void SendBuildPaneLine(std::string_view text);
    // A line the user must see, also at the start: the Build pane takes it,
    // and the Output bar shows that tab once what runs now (a layout being
    // restored, which chooses the bar's tab) is done. GUI thread.
    void SendBuildPaneNote(std::string_view text);
    void GotoNextBuildMessage() { Send(build_, editor::OutputPane::kNextMessage); }
    // The assembler's lines, from any thread (the lines of one thread keep
    // their order).
    void OnBuildPaneLine(const BuildPaneLine& line);

    // The Log pane (only with its option; else nothing): a text is appended
    // and marks that Log text arrived; none selects the Log tab and shows
    // the bar. Any thread.
    void WriteLogPane(std::optional<std::string> text);
    // The Debug pane's content replaced by the text. Any thread.
    void WriteDebugPane(std::string_view text);
    // After Log text arrived: forgets that and answers false, so the Log
    // tab stays in front. Else selects the Debug tab without showing a
    // hidden bar and answers whether the bar is visible.
    bool SelectDebugPane();

    // Find in Files: pane 0 or 1 becomes the current find pane, cleared and
    // shown.
    void SelectFindPane(int n);
    OutputPaneView* CurrentFindPane() const { return currentFind_.data(); }

    // The pane of the Output bar's current tab; null when the tab has none.
    OutputPaneView* CurrentPane() const;
    void GotoNextMessageInCurrentPane();
    void GotoPrevMessageInCurrentPane();
    // Next Error and Previous Error (F4, Shift+F4).
    void AddTo(CommandMap& commands);

private:
    // Off the GUI thread, posts `work` to it (behind what this thread posted
    // before) and answers true; on the GUI thread answers false.
    bool PostedToGuiThread(std::function<void()> work);
    // A build starts: its list emptied, the pane cleared and shown.
    void ClearBuildOutput();
    OutputPaneView* MakePane(int record, int tabWidth, int messageLimit, editor::MessageLane lane, bool located);
    void SelectTab(int tab);
    void OnTabChanged();

    Context context_;
    // Read on the GUI thread only.
    QPointer<OutputPaneView> build_;
    QPointer<OutputPaneView> debug_;
    QPointer<OutputPaneView> log_;
    QPointer<OutputPaneView> find1_;
    QPointer<OutputPaneView> find2_;
    QPointer<OutputPaneView> currentFind_;
    bool logTextArrived_ = false;
};

} // namespace shell
