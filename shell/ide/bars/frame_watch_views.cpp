#include "ide/bars/frame_watch_views.h"

#include "ide/bars/docking_bars.h"
#include "ide/bars/name_value_pane.h"
#include "ide/bars/program_name_values.h"

#include "auto_view/watch_var_view.h"
#include "bars/tab_view_bar.h"
#include "line_views/debug_view_font.h"

namespace shell {

FrameWatchViews::FrameWatchViews(DockingBars& docking, RunParts& run)
    : docking_(docking), source_(std::make_unique<ProgramNameValues>(run))
{
    for (int tab = 0; tab < kWatchTabs; ++tab) {
        auto model = std::make_unique<views::WatchVarView>(views::DebugViewCellMetrics(), *source_);
        model->SetKind(4 + tab);
        views_[static_cast<size_t>(tab)] = NameValuePane::Place(docking, kWatchBar, tab, std::move(model));
    }
    docking.OnDebugRefresh([this] { Reload(); });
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
    if (auto* view = dynamic_cast<views::AutoViewWindow*>(docking_.TabBar(kWatchBar)->GetHostedView())) {
        view->Model().AppendName(name);
        view->Refresh();
    }
    if (!docking_.IsDebugBarVisible(kWatchBar))
        docking_.ShowDebugBar(kWatchBar, true);
}

} // namespace shell
