// The layout modes of the docking bars and their layout files: each mode
// (no project, editing, debugging) keeps its own arrangement in
// TEMP/<state>.LC1 (the dock state) and .LC2 (the bar registry), saved when
// the mode is left and restored when it is entered; TEMP/ALL.LC3 carries
// the bar sizes across runs. A missing file is silent; one that does not
// check out is set aside by the host, which says so once.
#pragma once

#include "ide_core/frame_bars.h"

#include <string>

namespace shell {

// The state name of a mode ("Edit_BarState"); empty for modes without files.
std::string BarStateName(int mode);

inline constexpr const char* kAllBarsFile = "ALL.LC3";

// What a layout switch does to the frame. File names are relative to TEMP.
class BarLayoutHost {
public:
    virtual ~BarLayoutHost() = default;
    virtual void MakeLayoutFolder() = 0;
    // False when the file is missing or does not check out; then nothing
    // changes.
    virtual bool LoadRegistry(const std::string& file) = 0;
    virtual void SaveRegistry(const std::string& file) = 0;
    virtual void SaveDockState(const std::string& file) = 0;
    // Applies the dock state when the file checks out record by record and
    // names only bars the frame has; false otherwise (nothing changes then).
    virtual bool LoadDockState(const std::string& file) = 0;
    virtual void DetachDisassemblyView() = 0;
    // No arrangement could be restored: the default visibility of the mode.
    virtual void ShowDefaultLayout(BarLayoutMode mode) = 0;
    // The debugger's bars are hidden outside the debugging layout.
    virtual void HideDebugBars() = 0;
    virtual void RefreshDebugViews() = 0;
};

class BarLayoutSwitcher {
public:
    BarLayoutSwitcher(BarLayoutHost& host, bool disassemblyBar) : host_(host), disassemblyBar_(disassemblyBar) {}

    void SwitchBarLayout(BarLayoutMode mode);
    // 0 before the first layout and after the exit's save.
    int Mode() const { return mode_; }
    bool IsBarLayoutMode(int mode) const { return mode_ == mode; }

private:
    BarLayoutHost& host_;
    bool disassemblyBar_;
    int mode_ = 0;
};

} // namespace shell
