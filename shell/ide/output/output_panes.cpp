/*
 * Creates the panes of the Output bar, routes text to them from any thread, and keeps the bar's
 * tabs in step. Writers call the pane functions; Send delivers a message at once on the pane's own
 * thread and queues it otherwise. Work that also touches the message lists or the bar is first
 * moved whole to the GUI thread. The panes call back through hooks set in MakePane, and Next and
 * Previous Error act on the pane whose tab is showing.
 */
#include "ide/output/output_panes.h"

#include "ide/bars/docking_bars.h"

#include "bars/tab_view_bar.h"
#include "commands/menu_command_ids.h"
#include "editor/document_set.h"
#include "editor/edit_line.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace shell {

using editor::OutputPane;

OutputPanes::OutputPanes(Context context) : context_(std::move(context))
{
    const OutputPaneWindows& windows = context_.bars->Panes();
    constexpr int kLimit = editor::OutputMsgList::kCapacity;
    build_ = MakePane(0, 1, kLimit, editor::kBuildMessages, true);
    // A negative tab means that the bar has no such pane; the pointer then stays null, and Send
    // and the tab code allow for that.
    if (windows.debugTab >= 0)
        debug_ = MakePane(windows.debugTab, 1, 0, editor::kBuildMessages, false);
    if (windows.logTab >= 0) {
        log_ = MakePane(windows.logTab, 8, 0, editor::kBuildMessages, false);
        // Registered only when there is a Log pane, so log_ is set when the callback runs.
        context_.bars->OnDebugRefresh([this] { log_->Clear(); });
    }
    find1_ = MakePane(windows.firstFindTab, 1, kLimit, editor::kFind1Messages, false);
    find2_ = MakePane(windows.firstFindTab + 1, 1, kLimit, editor::kFind2Messages, false);
    currentFind_ = find1_;
    // Installed last, when all the panes that OnTabChanged walks through exist.
    context_.bars->TabBar(kOutputBar)->SetTabChangedCallback([this](int) { OnTabChanged(); });
}

// Makes a pane and puts it in the bar at tab `record`. A messageLimit of 0 also means that its
// lines lead to no source location; `located` is for the pane whose lines enter the build message
// list.
OutputPaneView* OutputPanes::MakePane(int record, int tabWidth, int messageLimit, editor::MessageLane lane,
                                      bool located)
{
    OutputPane::GoTo goTo;
    // The Debug and Log panes lead nowhere.
    if (messageLimit > 0) {
        goTo = [this, lane](int number) {
            // A number without a location in this lane does nothing.
            if (const auto location = editor::GoToMessage(*context_.documents, lane, number))
                context_.showLocation(*location);
        };
    }
    OutputPane::AddLocation add;
    if (located) {
        add = [this](std::string_view file, int line) {
            return editor::AddBuildMessage(*context_.documents, file, line) != 0;
        };
    }
    OutputPaneView::Hooks hooks;
    hooks.selectTab = [this](int tab) { SelectTab(tab); };
    hooks.findInFiles = [this](OutputPaneView& pane) {
        if (context_.findInFiles)
            context_.findInFiles(pane);
    };
    hooks.selectDebugPane = [this] { return SelectDebugPane(); };
    auto* view = new OutputPaneView(*context_.environment, tabWidth, messageLimit, std::move(goTo), std::move(add),
                                    std::move(hooks));
    context_.bars->TabBar(kOutputBar)->ReplaceView(record, view);
    return view;
}

// The call is direct on the pane's thread, so the text is there when Send returns; from another
// thread it is queued and arrives later, in the order sent.
void OutputPanes::Send(OutputPaneView* pane, int code, PaneMessage message)
{
    if (!pane)
        return;
    if (QThread::currentThread() == pane->thread()) {
        pane->OnPaneMessage(code, message);
        return;
    }
    // Dropped with the pane when the frame is gone first.
    QMetaObject::invokeMethod(
        pane, [pane, code, message = std::move(message)] { pane->OnPaneMessage(code, message); },
        Qt::QueuedConnection);
}

// The message list is emptied together with the pane, so that no old location stays behind lines
// that are gone. Tab 0 is the Build pane.
void OutputPanes::ClearBuildOutput()
{
    editor::ResetBuildMessages(*context_.documents, true);
    Send(build_, OutputPane::kClear);
    Send(build_, OutputPane::kSelectTab, PaneMessage{{}, {}, 0});
}

void OutputPanes::AddBuildPaneLocation(const BuildPaneLine& line)
{
    Send(build_, OutputPane::kAppendLocated,
         PaneMessage{std::string(line.text), std::string(line.file), line.line, line.warning ? editor::kLineWarning : 0});
}

void OutputPanes::SendBuildPaneLine(std::string_view text)
{
    Send(build_, OutputPane::kAppendNumbered, PaneMessage{std::string(text), {}, 0});
}

void OutputPanes::SendBuildPaneNote(std::string_view text)
{
    SendBuildPaneLine(text);
    // Queued even on the GUI thread. From a worker the line was queued to the same object just
    // before, so it is in the pane when the tab comes up.
    QMetaObject::invokeMethod(build_, [this] { SelectTab(0); }, Qt::QueuedConnection);
}

// True means that the work was queued and the caller must return at once; false means that this
// already is the GUI thread and the caller does the work itself. Callers pass a call to
// themselves, which takes the false path the second time.
bool OutputPanes::PostedToGuiThread(std::function<void()> work)
{
    if (QThread::currentThread() == qApp->thread())
        return false;
    QMetaObject::invokeMethod(qApp, std::move(work), Qt::QueuedConnection);
    return true;
}

void OutputPanes::OnBuildPaneLine(const BuildPaneLine& line)
{
    // The text and file are copied into strings, because the posted call runs after this one has
    // returned and the caller's line may be gone.
    if (PostedToGuiThread([this, kind = line.kind, text = std::string(line.text), file = std::string(line.file),
                           at = line.line, warning = line.warning] { OnBuildPaneLine({kind, text, file, at, warning}); }))
        return;
    switch (line.kind) {
    case BuildPaneLine::Plain: Send(build_, OutputPane::kAppendPlain, PaneMessage{std::string(line.text), {}, 0}); break;
    case BuildPaneLine::Located: AddBuildPaneLocation(line); break;
    case BuildPaneLine::Numbered: SendBuildPaneLine(line.text); break;
    case BuildPaneLine::Clear: ClearBuildOutput(); break;
    // Resets the message list but leaves the pane's text in place, unlike Clear.
    case BuildPaneLine::MarkLines: editor::ResetBuildMessages(*context_.documents, false); break;
    }
}

void OutputPanes::WriteLogPane(std::optional<std::string> text)
{
    if (PostedToGuiThread([this, text] { WriteLogPane(text); }))
        return;
    if (!log_)
        return;
    // No value at all means "show the Log tab"; an empty string is still text and goes on to the
    // pane.
    if (!text) {
        Send(log_, OutputPane::kSelectTab, PaneMessage{{}, {}, context_.bars->Panes().logTab});
        return;
    }
    // Read by SelectDebugPane, so that the next debug content does not take the tab away from this
    // text.
    logTextArrived_ = true;
    Send(log_, OutputPane::kAppendLog, PaneMessage{*text, {}, 0});
}

void OutputPanes::WriteDebugPane(std::string_view text)
{
    Send(debug_, OutputPane::kReplaceContent, PaneMessage{std::string(text), {}, 0});
}

// Called by the Debug pane after new content; the answer says whether it should redraw. If Log
// text came first, one call is skipped and clears the flag: after a log text and two debug
// updates, only the second update brings up the Debug tab.
bool OutputPanes::SelectDebugPane()
{
    if (logTextArrived_) {
        logTextArrived_ = false;
        return false;
    }
    const int tab = context_.bars->Panes().debugTab;
    if (tab < 0)
        return false;
    context_.bars->TabBar(kOutputBar)->SelectTab(tab);
    // The bar is not opened here, unlike in SelectTab; a hidden bar stays hidden and needs no
    // redraw.
    return context_.bars->IsDebugBarVisible(kOutputBar);
}

// 0 is the first find pane and any other number the second. The pane is emptied before it is
// shown, so its earlier results are lost.
void OutputPanes::SelectFindPane(int n)
{
    currentFind_ = n == 0 ? find1_ : find2_;
    currentFind_->Clear();
    SelectTab(context_.bars->Panes().firstFindTab + (n == 0 ? 0 : 1));
}

void OutputPanes::SelectTab(int tab)
{
    views::CTabViewBar* bar = context_.bars->TabBar(kOutputBar);
    bar->SelectTab(tab);
    context_.bars->ShowDebugBar(kOutputBar, true);
}

OutputPaneView* OutputPanes::CurrentPane() const
{
    const OutputPaneWindows& windows = context_.bars->Panes();
    const int tab = context_.bars->TabBar(kOutputBar)->CurrentTab();
    if (tab == 0)
        return build_;
    if (tab == windows.debugTab)
        return debug_;
    if (tab == windows.logTab)
        return log_;
    // The find tabs are taken to be the last two: a lower tab not matched above has no pane, and
    // one past firstFindTab is the second find pane.
    if (tab < windows.firstFindTab)
        return nullptr;
    return tab == windows.firstFindTab ? find1_ : find2_;
}

void OutputPanes::GotoNextMessageInCurrentPane()
{
    if (OutputPaneView* pane = CurrentPane())
        pane->NextMessage();
}

void OutputPanes::GotoPrevMessageInCurrentPane()
{
    if (OutputPaneView* pane = CurrentPane())
        pane->PrevMessage();
}

void OutputPanes::AddTo(CommandMap& commands)
{
    commands.Add(ID_NEXT_ERROR, [this] { GotoNextMessageInCurrentPane(); });
    commands.Add(ID_PREV_ERROR, [this] { GotoPrevMessageInCurrentPane(); });
}

void OutputPanes::OnTabChanged()
{
    // Marks and current messages belong to the pane that was showing, so a change of tab drops
    // them in the documents and in every pane.
    context_.documents->ResetMessageMarks();
    context_.documents->RedrawAllEditViews();
    // The Debug and Log panes may be missing, hence the null test.
    for (OutputPaneView* pane : {build_.data(), debug_.data(), log_.data(), find1_.data(), find2_.data()}) {
        if (pane) {
            pane->Pane().ForgetCurrentMessage();
            pane->viewport()->update();
        }
    }
}

} // namespace shell
