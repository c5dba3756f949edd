// The Disassembly bar's view over the last build: its listing is attached
// when the debugging layout shows the bar and freed when the layout is left;
// it follows the program counter after each step and repaints when the
// breakpoints change.
#pragma once

#include "disassembly_follow.h"

#include <memory>

namespace views {
class DisViewWindow;
}

namespace shell {

class CMainFrame;
class DockingBars;
class RunParts;

class FrameDisassemblyView {
public:
    FrameDisassemblyView(CMainFrame& frame, DockingBars& docking, RunParts& run);
    ~FrameDisassemblyView();

    views::DisViewWindow& View() const { return *view_; }
    views::DisassemblyFollow& Follow() { return follow_; }
    // After the breakpoints changed.
    void InvalidateDisassemblyView() { follow_.InvalidateDisassemblyView(); }

private:
    class Program;

    std::unique_ptr<Program> program_;
    views::DisViewWindow* view_ = nullptr;
    views::DisassemblyFollow follow_;
};

} // namespace shell
