// The Memory bar's tabs ("Memory 1", "Memory 2", "ROM Code"): a memory dump
// per row of the debugger's memory-window table over that row's data
// source, reloaded on entering the debugging layout and repainted after
// each step, their align flag kept with the debugging layout; and the
// frame's service that shows a symbol's address in one of them.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace views {
class MemDumpWindow;
}

namespace shell {

class DockingBars;
class RunParts;

class FrameMemoryViews {
public:
    FrameMemoryViews(DockingBars& docking, RunParts& run);
    ~FrameMemoryViews();

    // The view of the table's row `window`.
    views::MemDumpWindow& View(int window) const { return *views_.at(static_cast<size_t>(window)); }
    int Count() const { return static_cast<int>(views_.size()); }
    // Every tab asks its data source for its block again.
    void LoadBlocks();

    // ShowSymbolInMemoryView: the tab that holds the symbol's location comes
    // up with the cursor on it; 0 when the name is not found or no tab holds it.
    int ShowSymbolInMemoryView(std::string_view text);

private:
    DockingBars& docking_;
    RunParts& run_;
    std::vector<views::MemDumpWindow*> views_;
};

} // namespace shell
