#include "ide/bars/frame_lu_key_display.h"

#include "ide/bars/docking_bars.h"

#include "auto_view/auto_view_window.h"
#include "bars/tab_view_bar.h"
#include "commands/command_target.h"
#include "commands/menu_command_ids.h"
#include "hosts/target_values.h"
#include "ide_core/ide_debugger.h"
#include "ide_core/run_parts.h"
#include "lu_key_display/lu_key_display_view.h"

namespace shell {
namespace {

using PrintCommand = views::LuKeyDisplayView::PrintCommand;

std::optional<PrintCommand> PrintCommandOf(int id)
{
    switch (id) {
    case ID_FILE_PRINT: return PrintCommand::Print;
    case editor::ID_FILE_PRINT_DIRECT: return PrintCommand::PrintDirect;
    case editor::ID_FILE_PRINT_PREVIEW: return PrintCommand::PrintPreview;
    default: return std::nullopt;
    }
}

// The key display that takes the print commands while it has the focus.
class KeyDisplayPane : public views::LuKeyDisplayView, public CommandTarget {
public:
    using LuKeyDisplayView::LuKeyDisplayView;

    bool OnCommand(int id) override
    {
        const std::optional<PrintCommand> command = PrintCommandOf(id);
        if (command)
            RunPrintCommand(*command);
        return command.has_value();
    }
    std::optional<CommandState> UpdateCommand(int id) override
    {
        if (!PrintCommandOf(id))
            return std::nullopt;
        return CommandState{true, false};
    }
};

} // namespace

FrameLuKeyDisplay::FrameLuKeyDisplay(DockingBars& docking, RunParts& run, debugger::LuDebugInfo& luInfo)
{
    // The RAM as the memory windows read it.
    auto readRam = [&run](std::uint32_t address) {
        std::uint32_t mark = 0;
        return run.Debugger().Target().ReadRamCell(address, mark);
    };
    view_ = new KeyDisplayPane(luInfo, std::move(readRam));
    // The name/value views' hook, which archives nothing for this view.
    const views::LayoutHook hook =
        views::AutoViewWindow::Hook([&docking] { return docking.IsBarLayoutMode(kDebugLayout); });
    docking.TabBar(kLuKeyDisplayBar)->ReplaceView(0, view_, hook);
    // The state shown follows the target's RAM at each paint.
    const auto repaint = [this] { view_->viewport()->update(); };
    docking.OnDebugRefresh(repaint);
    docking.OnStepUpdate(repaint);
}

} // namespace shell
