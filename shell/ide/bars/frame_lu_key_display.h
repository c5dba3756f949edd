// The "Lu Key Display" bar's tab: the Lu key display over the program's Lu
// debug information and the target's RAM, repainted with the debug views,
// and its print commands while it has the focus.
#pragma once

namespace debugger {
class LuDebugInfo;
}

namespace views {
class LuKeyDisplayView;
}

namespace shell {

class DockingBars;
class RunParts;

class FrameLuKeyDisplay {
public:
    FrameLuKeyDisplay(DockingBars& docking, RunParts& run, debugger::LuDebugInfo& luInfo);

    views::LuKeyDisplayView& View() const { return *view_; }

private:
    views::LuKeyDisplayView* view_;
};

} // namespace shell
