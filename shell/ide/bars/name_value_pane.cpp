/*
 * Puts a name/value view into a debugger bar's tab and lets it answer the Edit menu, with
 * OnCommand and UpdateCommand sharing the test IsEditCommand, so that both claim or both pass on
 * the same ids.
 */
#include "ide/bars/name_value_pane.h"

#include "ide/bars/docking_bars.h"

#include "bars/tab_view_bar.h"
#include "commands/edit_commands.h"
#include "commands/menu_command_ids.h"

namespace shell {

NameValuePane* NameValuePane::Place(DockingBars& docking, int bar, int record, std::unique_ptr<views::AutoView> view)
{
    auto* pane = new NameValuePane(std::move(view));
    // The hooks set here hold `docking` by reference, so it must outlive the pane.
    pane->SetHideBar([&docking](int index) { docking.ShowDebugBar(index, false); });
    pane->SetAfterEdit([&docking] { docking.AfterTargetWrite(); });
    docking.TabBar(bar)->ReplaceView(
        record, pane, views::AutoViewWindow::Hook([&docking] { return docking.IsBarLayoutMode(kDebugLayout); }));
    return pane;
}

bool NameValuePane::OnCommand(int id)
{
    if (!IsEditCommand(id))
        return false;
    if (id == ID_EDIT_COPY)
        Copy();
    else if (id == ID_EDIT_CUT)
        Cut();
    else if (id == ID_EDIT_PASTE)
        Paste();
    // Edit commands other than the three are consumed without effect, matching UpdateCommand,
    // which reports them as disabled.
    return true;
}

std::optional<CommandState> NameValuePane::UpdateCommand(int id)
{
    if (!IsEditCommand(id))
        return std::nullopt;
    bool enabled = false;
    if (id == ID_EDIT_COPY)
        enabled = CanCopy();
    else if (id == ID_EDIT_CUT)
        enabled = CanCut();
    else if (id == ID_EDIT_PASTE)
        enabled = CanPaste();
    return CommandState{enabled, false};
}

} // namespace shell
