// The Watch bar's four "Watch %d" tabs: watch views of the debugger's four
// watch lists over the program's debugger, refreshed with the debug views,
// their settings kept with the debugging layout; and the frame's
// add-to-watch command.
#pragma once

#include <array>
#include <memory>
#include <string_view>

namespace views {
class AutoViewWindow;
}

namespace shell {

class DockingBars;
class ProgramNameValues;
class RunParts;

class FrameWatchViews {
public:
    static constexpr int kWatchTabs = 4;

    FrameWatchViews(DockingBars& docking, RunParts& run);
    ~FrameWatchViews();

    // AddWatchExpression: the name goes to the watch view the bar shows,
    // and a hidden bar shows; no name does nothing.
    void AddWatchExpression(std::string_view name);
    views::AutoViewWindow& View(int tab) const { return *views_.at(static_cast<size_t>(tab)); }
    // Every view's rows anew from its list.
    void Reload();

private:
    DockingBars& docking_;
    std::unique_ptr<ProgramNameValues> source_;
    std::array<views::AutoViewWindow*, kWatchTabs> views_{};
};

} // namespace shell
