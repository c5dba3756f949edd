// A name/value view in a debugger bar's tab: it takes the Edit menu's
// commands while it has the focus (Copy, Cut and Paste as the view allows
// them, the others disabled), hides its bar from its menu, has the views
// follow the target after an edit and keeps its settings with the
// debugging layout.
#pragma once

#include "auto_view/auto_view_window.h"
#include "commands/command_target.h"

#include <memory>

namespace shell {

class DockingBars;

class NameValuePane : public views::AutoViewWindow, public CommandTarget {
public:
    using AutoViewWindow::AutoViewWindow;

    // Puts a pane of `view` in place of the placeholder of the bar's record.
    static NameValuePane* Place(DockingBars& docking, int bar, int record, std::unique_ptr<views::AutoView> view);

    bool OnCommand(int id) override;
    std::optional<CommandState> UpdateCommand(int id) override;
};

} // namespace shell
