/*
 * Moves the frame between bar layouts: the outgoing layout is saved under its mode's name before
 * the incoming one is restored, with a default layout when that fails.
 */
#include "ide_core/bar_layout.h"

namespace shell {

std::string BarStateName(int mode)
{
    switch (mode) {
    case kNoProjectLayout:
        return "Null_BarState";
    case kEditLayout:
        return "Edit_BarState";
    case kDebugLayout:
        return "Simu_BarState";
    default:
        return {};
    }
}

void BarLayoutSwitcher::SwitchBarLayout(BarLayoutMode mode)
{
    if (mode == mode_) {
        if (mode == kDebugLayout)
            host_.RefreshDebugViews();
        return;
    }
    if (const std::string name = BarStateName(mode_); !name.empty()) {
        host_.SaveRegistry(name + ".LC2");
        host_.SaveDockState(name + ".LC1");
    }
    if (mode_ == kDebugLayout && disassemblyBar_)
        host_.DetachDisassemblyView();
    // Mode 0 has no layout to save; it holds at the start and again after a store.
    if (mode_ == 0) {
        host_.MakeLayoutFolder();
        host_.LoadRegistry(kAllBarsFile);
    }
    mode_ = mode;
    if (mode == kStoreLayout) {
        mode_ = 0;
        host_.SaveRegistry(kAllBarsFile);
        return;
    }
    const std::string name = BarStateName(mode);
    // The .LC2 file is read only once the .LC1 state has loaded; either failing brings the default
    // layout.
    const bool restored = !name.empty() && host_.LoadDockState(name + ".LC1") && host_.LoadRegistry(name + ".LC2");
    if (!restored)
        host_.ShowDefaultLayout(mode);
    else if (mode != kDebugLayout)
        host_.HideDebugBars();
    if (mode == kDebugLayout)
        host_.RefreshDebugViews();
}

} // namespace shell
