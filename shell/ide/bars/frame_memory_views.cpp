/*
 * Builds one memory dump per row of the memory-window table and answers the request to show a
 * symbol in one of them. Each dump reads through a callback that looks up the target's windows
 * anew, so the tabs can exist before there is a target. The symbol search asks each window for its
 * answer, lets ChooseMemoryTab pick a tab and moves that view to the address.
 */
#include "ide/bars/frame_memory_views.h"

#include "ide/bars/docking_bars.h"
#include "ide/debugging/engine_debugger.h"

#include "app/assembler_session.h"
#include "assembler/symbol_services.h"
#include "bars/tab_view_bar.h"
#include "commands/edit_commands.h"
#include "ide_core/run_parts.h"
#include "line_views/debug_view_font.h"
#include "memory_dump/mem_dump_window.h"
#include "memory_dump/memory_tab_choice.h"
#include "ice_target/ice_target_layers.h"
#include "target_access/code_patches.h"

namespace shell {
namespace {

// A memory tab: the Edit menu's commands are disabled while it has the focus.
using MemoryTab = EditlessPane<views::MemDumpWindow>;

// The memory windows of the program's ICE target; none before the engine
// has its target.
debugger::CodePatches* Windows(RunParts& run)
{
    // The cast gives null for any other kind of debugger, and the ICE target may also be missing;
    // either way the result is null, which callers must test.
    auto* engine = dynamic_cast<EngineDebugger*>(&run.Debugger());
    debugger::IceTargetLayers* ice = engine ? engine->IceTarget() : nullptr;
    return ice ? ice->Patches() : nullptr;
}

} // namespace

FrameMemoryViews::FrameMemoryViews(DockingBars& docking, RunParts& run) : docking_(docking), run_(run)
{
    views::CTabViewBar& bar = *docking.TabBar(kMemoryBar);
    const views::LayoutHook hook =
        views::MemDumpWindow::Hook([&docking] { return docking.IsBarLayoutMode(kDebugLayout); });
    // The table's rows up to the first without a title.
    for (int window = 0; debugger::kMemoryWindows[window].title; ++window) {
        auto model = std::make_unique<views::MemDump>(views::DebugViewCellMetrics());
        const debugger::MemoryWindowKind kind = debugger::kMemoryWindows[window].kind;
        // The kind is captured by value because it is a local of this loop pass, while the
        // callback is called long after.
        model->SetSource([&run, kind](std::uint32_t index, std::int32_t* value, std::int32_t* operation) {
            if (debugger::CodePatches* windows = Windows(run)) {
                windows->Access(kind, index, value, operation);
            } else {
                // An empty block, every item unavailable.
                *value = 0;
                *operation = 0;
            }
        });
        auto* view = new MemoryTab(std::move(model));
        view->SetHideBar([&docking](int index) { docking.ShowDebugBar(index, false); });
        view->SetAfterEdit([&docking] { docking.AfterTargetWrite(); });
        bar.ReplaceView(window, view, hook);
        views_.push_back(view);
    }
    // A debug refresh loads the blocks again; a step only asks the viewports to repaint.
    docking.OnDebugRefresh([this] { LoadBlocks(); });
    docking.OnStepUpdate([this] {
        for (views::MemDumpWindow* view : views_)
            view->viewport()->update();
    });
}

FrameMemoryViews::~FrameMemoryViews() = default;

void FrameMemoryViews::LoadBlocks()
{
    for (views::MemDumpWindow* view : views_)
        view->LoadBlock();
}

int FrameMemoryViews::ShowSymbolInMemoryView(std::string_view text)
{
    AssemblerSession* assembler = run_.Assembler();
    if (!assembler)
        return 0;
    // The text is resolved against the assembler's current state, so a name is found only as that
    // state knows it.
    assembler::WatchItem item;
    item.text = std::string(text);
    assembler::ResolveWatchItem(assembler->State(), item);
    if (item.type == assembler::kWatchNotFound)
        return 0;
    debugger::CodePatches* windows = Windows(run_);
    std::vector<std::int32_t> answers;
    for (int window = 0; window < Count(); ++window) {
        // Value and operation are set anew for each row, since Access takes both by pointer and
        // may change them. Without windows each row's answer stays -1.
        std::int32_t value = windows ? windows->PresentWatchNode(item) : -1;
        std::int32_t operation = debugger::kWindowWatchNode;
        if (windows)
            windows->Access(debugger::kMemoryWindows[window].kind, 0, &value, &operation);
        // One answer is pushed per tab, in tab order, so the chosen index serves for the tab, its
        // view and its answer alike.
        answers.push_back(value);
    }
    views::CTabViewBar& bar = *docking_.TabBar(kMemoryBar);
    const int chosen = views::ChooseMemoryTab(answers, bar.CurrentTab());
    if (chosen < 0)
        return 0;
    // A tab that is already in front is not selected again.
    if (chosen != bar.CurrentTab())
        bar.SelectTab(chosen);
    View(chosen).GoToAddress(static_cast<std::uint32_t>(answers[static_cast<size_t>(chosen)]));
    return 1;
}

} // namespace shell
