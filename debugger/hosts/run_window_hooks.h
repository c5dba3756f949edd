// The run status window as session start and run control drive it; GUI
// thread only (the engine hands the calls over from its workers in order).
#pragma once

namespace debugger {

class RunWindowHooks {
public:
    virtual ~RunWindowHooks() = default;
    // Shows "Run .." without activating the window.
    virtual void ShowRunning() {}
    // The status line's code; 6 tells of a download.
    virtual void SetStatus(int /*status*/) {}
    virtual void HideUnlessLcd() {}
    // Leaves the LCD display mode and hides the window.
    virtual void ResetLayout() {}
};

} // namespace debugger
