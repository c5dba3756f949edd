/*
 * Puts register views into the Register bar when the docking options ask for them, and gives them
 * one source that reads the debugger's register group. Each view is numbered by its tab, and the
 * source uses such a number to find the group. Debug refreshes, steps and register refreshes all
 * lead to the same refresh of the four views.
 */
#include "ide/bars/frame_reg_views.h"

#include "ide/bars/docking_bars.h"
#include "ide/bars/program_debug_target.h"

#include "app/assembler_session.h"
#include "bars/tab_view_bar.h"
#include "commands/edit_commands.h"
#include "commands/menu_command_ids.h"
#include "dialogs/edit_value.h"
#include "ide_core/ide_debugger.h"
#include "ide_core/run_parts.h"
#include "line_views/debug_view_font.h"
#include "reg_view/reg_view.h"
#include "watch/debug_lists.h"

namespace shell {

// The program's debugger as the register views read it: group 0 is the
// debugger's register group; no other group exists.
class FrameRegViews::Source : public views::RegGroupSource {
public:
    Source(DockingBars& docking, RunParts& run) : docking_(docking), run_(run), target_(run) {}

    bool SessionActive() override { return run_.Debugger().SessionActive(); }
    views::DebugTarget& Target() override { return target_; }
    void GetRegisterGroupLists(int index, std::vector<std::string>& names,
                               std::vector<std::uint32_t>& addresses) override
    {
        // Both lists are emptied first, so a group that does not exist leaves them empty and not
        // with the caller's former rows.
        names.clear();
        addresses.clear();
        if (debugger::RegisterGroup* group = Group(index)) {
            names = group->names;
            addresses = group->addresses;
        }
    }
    bool EditRegisterGroup(int index) override
    {
        debugger::RegisterGroup* group = Group(index);
        AssemblerSession* assembler = run_.Assembler();
        // Editing needs the group and the assembler's state; with either missing nothing is
        // prompted and false goes back.
        if (!group || !assembler)
            return false;
        return debugger::EditRegisterGroup(assembler->State(), *group,
                                           [](std::string_view title, std::string_view text) {
                                               // The prompt works on a copy of the text. A
                                               // confirmed prompt returns that copy, a declined one
                                               // returns nullopt.
                                               std::string value(text);
                                               return PromptEditValue(title, value, false, 1)
                                                          ? std::optional<std::string>(value)
                                                          : std::nullopt;
                                           });
    }
    void RepaintDebugViews() override { docking_.AfterTargetWrite(); }

private:
    debugger::RegisterGroup* Group(int index)
    {
        debugger::DebugLists* lists = run_.Debugger().Lists();
        // With index 0 this is the debugger's group, if it has lists; index 2, say, gives null, so
        // tab 2 gets empty lists and cannot be edited.
        return lists && index == 0 ? &lists->Registers() : nullptr;
    }

    DockingBars& docking_;
    RunParts& run_;
    ProgramDebugTarget target_;
};

namespace {

// A register view: the Edit menu's commands are off while it has the focus.
using RegPane = EditlessPane<views::RegView>;

} // namespace

FrameRegViews::FrameRegViews(DockingBars& docking, RunParts& run)
    : source_(std::make_unique<Source>(docking, run))
{
    // Leaving here keeps every entry of views_ null and registers no callback, so the refresh
    // below never meets a null view.
    if (!(docking.Panes().options & kFourRegisterTabs))
        return;
    views::CTabViewBar& bar = *docking.TabBar(kRegisterBar);
    for (int tab = 0; tab < kRegisterTabs; ++tab) {
        auto* view = new RegPane(std::make_unique<views::RegViewCore>(views::DebugViewCellMetrics(), *source_));
        view->SetHideBar([&docking](int index) { docking.ShowDebugBar(index, false); });
        bar.ReplaceView(tab, view, {});
        // The tab number doubles as the group index the view asks the source for.
        view->SetIndex(tab);
        views_[static_cast<size_t>(tab)] = view;
    }
    // Registered after the loop, when all four entries are filled, as the callback uses each
    // pointer without a test.
    const auto refresh = [this] {
        for (views::RegView* view : views_)
            view->Refresh();
    };
    docking.OnDebugRefresh(refresh);
    docking.OnStepUpdate(refresh);
    docking.OnRegisterRefresh(refresh);
}

// Stands here because deleting the source needs its complete type.
FrameRegViews::~FrameRegViews() = default;

} // namespace shell
