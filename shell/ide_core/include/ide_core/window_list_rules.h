// The rules of the "Windows" dialog that lists the child windows: which
// buttons the selection enables, and how Close Window(s) walks the selection.
#pragma once

#include <functional>
#include <span>

namespace shell {

struct WindowListButtons {
    bool activate = false;
    bool save = false;
    bool close = false;
    bool minimize = false;
    bool cascade = false; // also both tiles
    bool operator==(const WindowListButtons&) const = default;
};

WindowListButtons WindowListButtonStates(int selectedCount);

// Asks each selected window to close, from the last selected entry to the
// first; `close` answers whether the window is gone. The walk stops at the
// first window that stays (its save question was cancelled). The number of
// windows closed is answered.
int CloseSelectedWindows(std::span<const int> selectedEntries, const std::function<bool(int entry)>& close);

} // namespace shell
