/*
 * Sets up the watch tabs over the debugger's watch lists and adds names to the tab in front. One
 * source object serves the views both as their supplier of lists, symbols and values and as the
 * target they read and write. The panes take the Edit menu's commands themselves, and a debug
 * refresh or a step reloads every tab.
 */
#include "ide/bars/frame_watch_views.h"

#include "ide/bars/docking_bars.h"

#include "app/assembler_session.h"
#include "auto_view/auto_view_window.h"
#include "auto_view/watch_var_view.h"
#include "bars/tab_view_bar.h"
#include "commands/command_target.h"
#include "commands/edit_commands.h"
#include "commands/menu_command_ids.h"
#include "ide_core/ide_debugger.h"
#include "ide_core/run_parts.h"
#include "line_views/debug_view_font.h"
#include "symbols/value_texts.h"

namespace shell {

// The program's debugger as the watch views read and edit it.
class FrameWatchViews::Source : public views::NameValueSource, public views::DebugTarget {
public:
    explicit Source(RunParts& run) : run_(run) {}

    bool SessionActive() override { return run_.Debugger().SessionActive(); }
    debugger::DebugLists* Lists() override { return run_.Debugger().Lists(); }
    assembler::AsmState* State() override
    {
        // Null while the program has no assembler session, so the state must be tested before use.
        AssemblerSession* assembler = run_.Assembler();
        return assembler ? &assembler->State() : nullptr;
    }
    debugger::TargetValues& Values() override { return run_.Debugger().Target(); }
    // The source is its own target, so values read for the rows and values written by an edit go
    // through the same debugger.
    views::DebugTarget& Target() override { return *this; }

    bool Busy() const override { return run_.Debugger().Busy(); }
    views::TargetValue ReadTargetValue(std::uint32_t address) override
    {
        // The debugger's read result is turned into the views' own type, keeping the value and its
        // attribute together.
        const debugger::TargetRead read = debugger::ReadValueAt(run_.Debugger().Target(), address);
        return {read.value, read.attribute};
    }
    bool WriteTargetValue(std::uint32_t address, std::uint32_t value) override
    {
        return run_.Debugger().WriteTargetValue(address, value);
    }

private:
    RunParts& run_;
};

namespace {

// A watch view that takes the Edit menu's commands while it has the focus:
// only Copy, Cut and Paste are a watch view's.
class WatchPane : public views::AutoViewWindow, public CommandTarget {
public:
    using AutoViewWindow::AutoViewWindow;

    bool OnCommand(int id) override
    {
        // Other commands are declined, which leaves them to whoever else handles them. An edit
        // command outside the three below does nothing but still counts as handled.
        if (!IsEditCommand(id))
            return false;
        if (id == ID_EDIT_COPY)
            Copy();
        else if (id == ID_EDIT_CUT)
            Cut();
        else if (id == ID_EDIT_PASTE)
            Paste();
        return true;
    }
    std::optional<CommandState> UpdateCommand(int id) override
    {
        if (!IsEditCommand(id))
            return std::nullopt;
        // Stays false for the edit commands a watch view does not offer, so they show as disabled
        // instead of being passed on.
        bool enabled = false;
        if (id == ID_EDIT_COPY)
            enabled = CanCopy();
        else if (id == ID_EDIT_CUT)
            enabled = CanCut();
        else if (id == ID_EDIT_PASTE)
            enabled = CanPaste();
        return CommandState{enabled, false};
    }
};

} // namespace

FrameWatchViews::FrameWatchViews(DockingBars& docking, RunParts& run)
    : docking_(docking), source_(std::make_unique<Source>(run))
{
    views::CTabViewBar& bar = *docking.TabBar(kWatchBar);
    const views::LayoutHook hook =
        views::AutoViewWindow::Hook([&docking] { return docking.IsBarLayoutMode(kDebugLayout); });
    for (int tab = 0; tab < kWatchTabs; ++tab) {
        auto model = std::make_unique<views::WatchVarView>(views::DebugViewCellMetrics(), *source_);
        // The kinds run on from 4: tab 0 gets kind 4 and tab 3 gets kind 7.
        model->SetKind(4 + tab);
        auto* view = new WatchPane(std::move(model));
        view->SetHideBar([&docking](int index) { docking.ShowDebugBar(index, false); });
        // An edit in one tab can matter to other views, so the visible debug views are invalidated
        // together.
        view->SetAfterEdit([&docking] { docking.InvalidateVisibleDebugViews(); });
        bar.ReplaceView(tab, view, hook);
        views_[static_cast<size_t>(tab)] = view;
    }
    docking.OnDebugRefresh([this] { Reload(); });
    // A step reloads the rows in full, just as a debug refresh does.
    docking.OnStepUpdate([this] { Reload(); });
}

FrameWatchViews::~FrameWatchViews() = default;

void FrameWatchViews::Reload()
{
    for (views::AutoViewWindow* view : views_)
        view->Reload();
}

void FrameWatchViews::AddWatchExpression(std::string_view name)
{
    if (name.empty())
        return;
    // The name goes to the view now in front. If that is no AutoViewWindow the cast gives null and
    // the name is not added, yet the bar is still shown below.
    if (auto* view = dynamic_cast<views::AutoViewWindow*>(docking_.TabBar(kWatchBar)->GetHostedView())) {
        // The model takes the name first; the refresh then lets the view follow its changed rows.
        view->Model().AppendName(name);
        view->Refresh();
    }
    if (!docking_.IsDebugBarVisible(kWatchBar))
        docking_.ShowDebugBar(kWatchBar, true);
}

} // namespace shell
