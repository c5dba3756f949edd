// The host callbacks that the handshake keeps for the life of the library.
// Empty until a handshake succeeds; callers skip an empty slot.
#pragma once

#include "hostif/lu_host_interface.h"

namespace lubrik {

struct HostCallbacks {
    LuReportMessage reportError = nullptr;
    LuReportMessage reportWarning = nullptr;
    LuFileExists fileExists = nullptr;
    LuEmitMacroText emitMacroText = nullptr;
    LuEncodeMacroCommand encodeMacroCommand = nullptr;
    LuLoadMacroFile loadMacroFile = nullptr;
};

HostCallbacks& HostCallbackSlots();

} // namespace lubrik
