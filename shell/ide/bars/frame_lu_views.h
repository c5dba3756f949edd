// The Lu bars' name/value tabs: "Memory 4Bit" and "Memory 8Bit" of the Lu
// Memory bar and "Lu Variable" of the Lu Variable bar, over the program's
// debugger and Lu debug information, repainted with the debug views; Hide
// in each hides its own bar.
#pragma once

#include <memory>
#include <vector>

namespace debugger {
class LuDebugInfo;
}
namespace views {
class AutoViewWindow;
class LuListView;
}

namespace shell {

class DockingBars;
class RunParts;

class FrameLuViews {
public:
    FrameLuViews(DockingBars& docking, RunParts& run, debugger::LuDebugInfo& info);
    ~FrameLuViews();

    // 4 or 8 bits.
    views::AutoViewWindow& MemoryView(int bits) const { return bits == 8 ? *memory8_ : *memory4_; }
    views::AutoViewWindow& VariableView() const { return *variables_; }
    // A session stands at its start: its first stop shows nothing changed.
    void ForgetValues();

private:
    class Source;

    std::unique_ptr<Source> source_;
    views::AutoViewWindow* memory4_ = nullptr;
    views::AutoViewWindow* memory8_ = nullptr;
    views::AutoViewWindow* variables_ = nullptr;
    std::vector<views::LuListView*> models_;
};

} // namespace shell
