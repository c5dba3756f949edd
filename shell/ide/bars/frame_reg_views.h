// The Register bar's "Reg %d" tabs, made only with the kFourRegisterTabs
// option (the frame's own options leave it off): register views of groups
// 0 to 3 over the program's debugger, repainted with the debug views.
#pragma once

#include <array>
#include <memory>

namespace views {
class RegView;
}

namespace shell {

class DockingBars;
class RunParts;

class FrameRegViews {
public:
    static constexpr int kRegisterTabs = 4;

    FrameRegViews(DockingBars& docking, RunParts& run);
    ~FrameRegViews();

    // Null for every tab when the bar has no "Reg %d" tabs.
    views::RegView* View(int tab) const { return views_.at(static_cast<size_t>(tab)); }

private:
    class Source;

    std::unique_ptr<Source> source_;
    std::array<views::RegView*, kRegisterTabs> views_{};
};

} // namespace shell
