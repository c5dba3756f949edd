// The debugger's lists in their tabs: the Variable bar's "Auto" (and
// "Local", where the frame has it) over the lists the stops make, and the
// Register bar's "Reg", "All" and "DS" over the register group and the
// build's data and I/O names; refreshed with the debug views, their settings
// kept with the debugging layout.
#pragma once

#include <memory>
#include <vector>

namespace views {
class AutoViewWindow;
}

namespace shell {

class DockingBars;
class ProgramNameValues;
class RunParts;

class FrameListViews {
public:
    FrameListViews(DockingBars& docking, RunParts& run);
    ~FrameListViews();

    // Every view's rows anew from its list.
    void Reload();

private:
    class Registers;

    std::unique_ptr<ProgramNameValues> source_;
    std::unique_ptr<Registers> registers_;
    std::vector<views::AutoViewWindow*> views_;
};

} // namespace shell
