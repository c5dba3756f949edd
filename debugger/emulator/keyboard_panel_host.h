// The window that holds the emulator's keyboard panel: a top-level window
// "Keyboard Panel" owned by the main window, which hides when closed and goes
// only when the debugger destroys it. GUI thread.
#pragma once

#include <cstdint>
#include <functional>

namespace debugger {

class KeyboardPanelHost {
public:
    virtual ~KeyboardPanelHost() = default;
    // Makes the window (not shown yet) and answers its native id; `resized`
    // gets the client size on each size change.
    virtual uintptr_t Create(std::function<void(int width, int height)> resized) = 0;
    virtual void Show() = 0;
    // Nothing when there is no window.
    virtual void Destroy() = 0;
    // Puts the panel's own window at 0, 0 of the client area with that size.
    virtual void FitPanel(uintptr_t panel, int width, int height) = 0;
};

} // namespace debugger
