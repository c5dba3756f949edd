/*
 * Fills the Lu bars' tabs with list models that all read the program's debugger through one shared
 * source. The constructor makes two memory models and one variable model, hands each over to its
 * pane and keeps plain pointers to both. Debug refreshes and steps then reload the panes, while
 * ForgetValues goes to the models directly.
 */
#include "ide/bars/frame_lu_views.h"

#include "ide/bars/docking_bars.h"
#include "ide/bars/name_value_pane.h"
#include "ide/bars/program_debug_target.h"

#include "auto_view/auto_view_window.h"
#include "bars/tab_view_bar.h"
#include "ide_core/ide_debugger.h"
#include "ide_core/run_parts.h"
#include "line_views/debug_view_font.h"
#include "lu_views/lu_memory_view.h"
#include "lu_views/lu_variable_view.h"

namespace shell {

// The program's debugger as the Lu views read it: RAM through the RAM
// window accessor, I/O registers by name.
class FrameLuViews::Source : public views::LuViewSource {
public:
    Source(RunParts& run, debugger::LuDebugInfo& info) : run_(run), info_(info), target_(run) {}

    bool SessionActive() override { return run_.Debugger().SessionActive(); }
    debugger::TargetValues& Values() override { return run_.Debugger().Target(); }
    views::DebugTarget& Target() override { return target_; }
    debugger::LuDebugInfo& LuInfo() override { return info_; }
    std::uint32_t ReadRam(std::uint32_t address) override
    {
        // The accessor also hands back a mark for the cell; these views take only the value, so it
        // is dropped here.
        std::uint32_t mark = 0;
        return run_.Debugger().Target().ReadRamCell(address, mark);
    }
    std::uint32_t ReadIoRegisterByName(std::string_view name) override
    {
        return run_.Debugger().ReadIoRegisterByName(name);
    }

private:
    RunParts& run_;
    debugger::LuDebugInfo& info_;
    ProgramDebugTarget target_;
};

namespace {

views::AutoViewWindow* Place(DockingBars& docking, int barIndex, int tab, std::unique_ptr<views::LuListView> model)
{
    // "Hide" hides the Lu bar that holds the view.
    model->BindToBar(barIndex);
    return NameValuePane::Place(docking, barIndex, tab, std::move(model));
}

} // namespace

FrameLuViews::FrameLuViews(DockingBars& docking, RunParts& run, debugger::LuDebugInfo& info)
    : source_(std::make_unique<Source>(run, info))
{
    const views::TextCellMetrics cell = views::DebugViewCellMetrics();
    // The tab follows from the width: 4 / 4 - 1 gives tab 0 and 8 / 4 - 1 gives tab 1.
    for (int bits : {4, 8}) {
        auto memory = std::make_unique<views::C_LuMemoryView>(cell, *source_);
        memory->SetMode(bits);
        // The plain pointer is taken before the move in the next statement; taken after it, it
        // would be null.
        models_.push_back(memory.get());
        (bits == 4 ? memory4_ : memory8_) = Place(docking, kLuMemoryBar, bits / 4 - 1, std::move(memory));
    }
    auto variables = std::make_unique<views::C_LuVariableView>(cell, *source_);
    models_.push_back(variables.get());
    variables_ = Place(docking, kLuVariableBar, 0, std::move(variables));
    // The callback holds this object's address and reads the view pointers at each call, so the
    // object must still live whenever docking runs it.
    const auto reload = [this] {
        for (views::AutoViewWindow* view : {memory4_, memory8_, variables_})
            view->Reload();
    };
    docking.OnDebugRefresh(reload);
    docking.OnStepUpdate(reload);
}

// Defined here, where Source is a complete type, because the unique_ptr needs that to delete it.
FrameLuViews::~FrameLuViews() = default;

void FrameLuViews::ForgetValues()
{
    for (views::LuListView* model : models_)
        model->ForgetValues();
}

} // namespace shell
