/*
 * Fills the tabs of the Variable and Register bars with name/value lists and reloads them
 * together. Each row of kListTabs is matched to a tab by its text, given a model of the right
 * class and kind, and placed in that tab. The models read from two shared sources, one for names
 * and values and one for registers, which this object owns. Debug refresh, step and register
 * refresh hooks all end in Reload().
 */
#include "ide/bars/frame_list_views.h"

#include "ide/bars/docking_bars.h"
#include "ide/bars/name_value_pane.h"
#include "ide/bars/program_name_values.h"

#include "auto_view/local_var_view.h"
#include "bars/tab_view_bar.h"
#include "emulator/lu_run_actions.h"
#include "hosts/lu_emulator_modules.h"
#include "ide_core/ide_debugger.h"
#include "ide_core/run_parts.h"
#include "line_views/debug_view_font.h"
#include "register_list/c_reg_view.h"

#include <QTabBar>

namespace shell {

// The program counter of the session's target and the Lu emulator's chip
// items of the program's debugger.
class FrameListViews::Registers : public views::RegisterListSource {
public:
    explicit Registers(RunParts& run) : run_(run) {}

    std::uint32_t ProgramCounter() override
    {
        // Two pairs of counters exist; this one and the run-start counter have to switch on the
        // same mode, or a comparison would mix two targets.
        return LuEmulatorMode() ? Debugger().ProgramCounter() : Debugger().IceProgramCounter();
    }
    std::uint32_t RunStartProgramCounter() override
    {
        return LuEmulatorMode() ? Debugger().RunStartProgramCounter() : Debugger().IceRunStartProgramCounter();
    }
    bool LuEmulatorMode() override { return Debugger().LuEmulatorMode(); }
    std::uint32_t ItemCount() override { return Debugger().LuModules() ? Debugger().LuModules()->GetItemCount() : 0; }
    std::string ItemName(std::uint32_t index) override
    {
        const char* name = Debugger().LuModules() ? Debugger().LuModules()->GetItemName(index) : nullptr;
        // A std::string must not be built from a null pointer, so a missing name becomes an empty
        // one.
        return name ? name : "";
    }
    std::uint32_t ReadItemValue(std::uint32_t index) override
    {
        // Stays 0 when there are no modules to read from.
        std::uint32_t value = 0;
        if (Debugger().LuModules())
            Debugger().LuModules()->ReadItemValue(index, &value);
        return value;
    }
    bool ItemValueChanged(std::uint32_t index) override
    {
        return Debugger().LuActions() && Debugger().LuActions()->LuItemValueChanged(index);
    }

protected:
    void SaveItemValues() override
    {
        if (Debugger().LuActions())
            Debugger().LuActions()->LuSaveItemValues();
    }

private:
    IdeDebugger& Debugger() { return run_.Debugger(); }

    RunParts& run_;
};

namespace {

// The name/value list of each tab, by its name.
struct ListTab {
    int bar;
    const char* name;
    int kind;
};
// The name has to equal the tab's text exactly, and the number goes to SetKind: the Register bar's
// "All" tab gets kind 12.
constexpr ListTab kListTabs[] = {
    {kVariableBar, "Auto", 0}, {kVariableBar, "Local", 1}, {kRegisterBar, "Reg", 8},
    {kRegisterBar, "All", 12}, {kRegisterBar, "DS", 13},
};

// Every tab is shown while the bars are made: a tab's position is its record.
int RecordOfTab(const views::CTabViewBar& bar, const char* name)
{
    // The comparison is case-sensitive and the first match wins; -1 tells the caller to skip the
    // row.
    for (int position = 0; position < bar.Tabs().count(); ++position) {
        if (bar.Tabs().tabText(position) == QLatin1String(name))
            return position;
    }
    return -1;
}

} // namespace

FrameListViews::FrameListViews(DockingBars& docking, RunParts& run)
    : source_(std::make_unique<ProgramNameValues>(run)), registers_(std::make_unique<Registers>(run))
{
    const views::TextCellMetrics metrics = views::DebugViewCellMetrics();
    for (const ListTab& tab : kListTabs) {
        // Both tabbed bars must already exist here, since TabBar's result is dereferenced
        // untested.
        const int record = RecordOfTab(*docking.TabBar(tab.bar), tab.name);
        if (record < 0)
            continue;
        std::unique_ptr<views::AutoView> model;
        if (tab.bar == kRegisterBar)
            model = std::make_unique<views::C_RegView>(metrics, *source_, *registers_);
        else
            model = std::make_unique<views::LocalVarView>(metrics, *source_);
        // The kind is set before the model is moved into the pane; afterwards this pointer is
        // empty.
        model->SetKind(tab.kind);
        views_.push_back(NameValuePane::Place(docking, tab.bar, record, std::move(model)));
    }
    // The hooks capture this and stay in the docking bars, so this object must still exist
    // whenever they run.
    docking.OnDebugRefresh([this] { Reload(); });
    docking.OnStepUpdate([this] { Reload(); });
    docking.OnRegisterRefresh([this] { Reload(); });
}

// Registers is complete only in this file, so the destructor that deletes it is defined here.
FrameListViews::~FrameListViews() = default;

// Reloads every placed view, whichever hook fired, in the order of kListTabs.
void FrameListViews::Reload()
{
    for (views::AutoViewWindow* view : views_)
        view->Reload();
}

} // namespace shell
