// While a run without the USB ICE holds the target, the keys' auto-repeats
// are swallowed so that they do not pile up: an application event filter
// that acts while the run record's flag is set.
#pragma once

#include "session/debug_run_state.h"

#include <QObject>

namespace shell {

class KeyRepeatFilter : public QObject {
public:
    // Installs itself on the application; `active` outlives it.
    explicit KeyRepeatFilter(const debugger::RunFlag& active);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const debugger::RunFlag& active_;
};

} // namespace shell
