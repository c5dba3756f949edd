// Keeps the target's state from being read again for every watched row: the
// first row read after the views were told to refresh reads it once.
#pragma once

#include <functional>

namespace debugger {

class StepRefreshGuard {
public:
    // The views are about to refresh.
    void Clear() { read_ = false; }
    // Before a watched row is read: `reread` runs once per refresh, and not
    // while a worker holds the target.
    void BeforeRead(bool held, const std::function<void()>& reread)
    {
        if (read_ || held)
            return;
        reread();
        read_ = true;
    }

private:
    bool read_ = false;
};

} // namespace debugger
