// The frame's docking bars: Workspace, Output and the debugger's bars
// (Watch, Variable, Register, Memory, Disassembly, Lu Memory, Lu Variable,
// Lu Key Display), each a QDockWidget "bar_<id>" made once and entered in
// the bar registry; the View commands 380-391; the layout modes with their
// files in TEMP; and the Lu-bar rule.
//
// Panes plug in by replacing the placeholder view of their tab in place:
// TabBar(index)->ReplaceView(record, view, hook), or for the Disassembly
// bar DisassemblyBar()->ReplaceView(view, hook). The refresh of the debug
// views joins through OnDebugRefresh and OnStepUpdate.
#pragma once

#include "bars/bar_registry.h"
#include "ide/bars/bottom_row_widths.h"
#include "ide_core/bar_layout.h"
#include "ide_core/frame_bars.h"

#include <QString>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QDockWidget;
class QMainWindow;
class QWidget;

namespace views {
class CSizingControlBar;
class CTabViewBar;
class CViewBar;
} // namespace views

namespace shell {

class CommandMap;
class FrameToolbarSet;

// Bar indices: control id - 380, as the View commands use them.
enum DebugBarIndex : int {
    kWorkspaceBar = 0,
    kOutputBar = 2,
    kWatchBar = 3,
    kVariableBar = 4,
    kRegisterBar = 5,
    kMemoryBar = 6,
    kCallStackBar = 7,
    kDisassemblyBar = 8,
    kLuMemoryBar = 9,
    kLuVariableBar = 10,
    kLuKeyDisplayBar = 11,
    kBarCount = 12,
};

// DockingOptions bits.
enum DockingOption : int {
    kFourRegisterTabs = 1 << 0,
    kLocalTab = 1 << 1,
    kDebugPane = 1 << 2,
    kLogPane = 1 << 3,
    kDisassemblyBarOption = 1 << 4,
    kCallTreeTab = 1 << 5,
};

// The Output bar's tab positions; -1 for a pane that does not exist.
struct OutputPaneWindows {
    int logTab = -1;
    int debugTab = -1;
    int firstFindTab = 1;
    int options = 0;
    int toolbarVariant = 0;
};

class DockingBars : public FrameBars, private BarLayoutHost {
public:
    // The main frame's options: the Debug pane and the Disassembly bar.
    static constexpr int kFrameOptions = kDebugPane | kDisassemblyBarOption;

    struct Context {
        QMainWindow* frame = nullptr;
        CommandMap* commands = nullptr;
        FrameToolbarSet* toolbars = nullptr;
        std::function<bool()> sessionActive;
        // The debug commands take a Lu source: the Lu bars' toggles work.
        std::function<bool()> luSourceActive;
        // The debugging layout is the Lu one: the session debugs a Lu
        // script's program and a Lu window is in front.
        std::function<bool()> luLayout;
        bool disassemblyWindow = false; // [INI] DisAssemblyWindow = 1
        std::filesystem::path layoutFolder; // TEMP in the program folder
        // A line for the Output pane: a layout file was set aside.
        std::function<void(const std::string&)> note;
    };

    // CreateDockingBars.
    DockingBars(Context context, int options = kFrameOptions);
    ~DockingBars() override;

    views::CSizingControlBar* Bar(int index) const;
    // The tabbed bar of an index; null for the Disassembly bar and gaps.
    views::CTabViewBar* TabBar(int index) const;
    views::CViewBar* DisassemblyBar() const { return disassembly_; }
    const OutputPaneWindows& Panes() const { return panes_; }
    views::CBarRegistry& Registry() { return registry_; }

    bool IsDebugBarVisible(int index) const;
    // Shows the bar with `force`, else toggles it.
    void ShowDebugBar(int index, bool force);
    void ApplyLuBarVisibility();
    // The debugger sets them when a session starts.
    void SetHiddenLuBarFlags(bool memory, bool variable, bool keyDisplay, bool swap);
    bool IsBarLayoutMode(int mode) const { return layout_.IsBarLayoutMode(mode); }

    // The debug views of the visible bars repaint.
    void InvalidateVisibleDebugViews();
    // A view wrote to the target (a register, a memory cell, a watched value,
    // the program counter): the frame's hook brings every visible view and
    // the source arrow up to the target; without one the views repaint.
    void AfterTargetWrite();
    void OnTargetWritten(std::function<void()> written) { targetWritten_ = std::move(written); }
    // Hooks of the debug views: the refresh on entering the debugging
    // layout, and after each step.
    void OnDebugRefresh(std::function<void()> refresh) { debugRefresh_.push_back(std::move(refresh)); }
    void OnStepUpdate(std::function<void()> update) { stepUpdate_.push_back(std::move(update)); }
    // The Register and Variable bars' views read their lists anew (a trace
    // entry was picked in "Call:").
    void RefreshRegisterViews();
    void OnRegisterRefresh(std::function<void()> refresh) { registerRefresh_.push_back(std::move(refresh)); }
    // The Disassembly bar's listing: attached (true) before the bar shows in
    // the debugging layout, freed (false) when that layout is left.
    void OnDisassemblyAttach(std::function<void(bool attach)> attach) { disassemblyAttach_ = std::move(attach); }

    // FrameBars
    void SwitchLayout(BarLayoutMode mode) override { layout_.SwitchBarLayout(mode); }
    void UpdateDebugViewsAfterStep() override;

private:
    void CreateOutputBar();
    views::CTabViewBar* CreateTabBar(int index, const QString& caption, int style,
                                     const std::vector<QString>& tabs);
    void RegisterViewCommands();
    static bool IsLuBar(int index);
    std::string LayoutFile(const std::string& name) const;
    // A layout file that does not check out is renamed, said once, and not used.
    void SetAside(const std::string& file);
    // Every bar the debugger's sessions show, the Disassembly bar included.
    std::vector<int> DebuggerBars() const;
    // The bars made in the Output bar's row, left to right.
    std::vector<QDockWidget*> BottomRowBars() const;
    void ShareDebugRow();
    // A Lu session's start hides the assembly session's bottom row, and the
    // next assembly session's start shows the bars that row held, at the
    // widths they had.
    void PutAssemblyRowAway();
    void BringAssemblyRowBack();
    // The debugging layout of a Lu session when no saved one stands.
    void ShowLuDebugRow();
    void WidenRegisterBar();

    // BarLayoutHost
    void MakeLayoutFolder() override;
    bool LoadRegistry(const std::string& file) override;
    void SaveRegistry(const std::string& file) override;
    void SaveDockState(const std::string& file) override;
    bool LoadDockState(const std::string& file) override;
    void DetachDisassemblyView() override;
    void ShowDefaultLayout(BarLayoutMode mode) override;
    void HideDebugBars() override;
    void RefreshDebugViews() override;

    Context context_;
    int options_;
    views::CBarRegistry registry_;
    std::array<views::CSizingControlBar*, kBarCount> bars_{};
    views::CViewBar* disassembly_ = nullptr;
    OutputPaneWindows panes_;
    BarLayoutSwitcher layout_;
    // Lu bars hidden by the rule, to come back with Lu mode; the swap flag.
    std::array<bool, 3> luBarHidden_{};
    bool swapBars_ = false;
    // The assembly row's bars that were shown when a Lu session put the row
    // away in this run; empty once they are back.
    std::vector<int> assemblyRowAway_;
    BottomRowWidths rowWidths_;
    std::vector<std::function<void()>> debugRefresh_;
    std::vector<std::function<void()>> stepUpdate_;
    std::vector<std::function<void()>> registerRefresh_;
    std::function<void(bool)> disassemblyAttach_;
    std::function<void()> targetWritten_;
};

} // namespace shell
