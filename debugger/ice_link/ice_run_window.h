// The run status window as the ICE layers report to it: the download's
// progress and the status of a free run. Any thread; the program's side
// hands the calls over to the GUI thread.
#pragma once

#include <cstdint>

namespace debugger {

class IceRunWindow {
public:
    virtual ~IceRunWindow() = default;
    // `total` bytes of download frames are about to go out.
    virtual void BeginProgress(uint32_t /*total*/) {}
    virtual void EndProgress() {}
    // Repainted at each poll of a free run; 0 is "running".
    virtual void SetStatus(int /*status*/) {}
};

} // namespace debugger
